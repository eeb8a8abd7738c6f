/*
 * Shows one text message in the middle of the screen for a limited time. ShowToast stores the
 * text, computes both rectangles and restarts the clock; Update ends the display and OnGUI draws
 * it meanwhile. A new toast replaces the current one. RegisterResources has to run before the
 * first Instance, since Init loads the background just once.
 */
#include "platform/sdk/ToastGUI.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/time/Time.h"

namespace Ravlo {

ToastGUI* ToastGUI::Instance() {
    if (!_instance) {
        std::lock_guard lock(_lock);
        // Checked again under the lock, as another thread may have created the toast while this
        // one waited.
        if (!_instance) {
            auto* go = engine::GameObject::Create("RAVLO_TOAST_GUI");
            ToastGUI* toast = go->AddComponent<ToastGUI>();
            _instance = toast;
            toast->Init();
        }
    }
    return _instance.Get();
}

void ToastGUI::RegisterResources() {
    // A dark, mostly opaque 8x8 box; the GUI stretches it over the toast's background.
    engine::Resources::Register<engine::Texture2D>(kBackgroundPath, [] {
        auto texture = std::make_shared<engine::Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, engine::Color(0.f, 0.f, 0.f, 0.75f));
        texture->Apply();
        return texture;
    });
}

void ToastGUI::ResetStatics() { _instance = nullptr; }

void ToastGUI::Init() {
    engine::Object::DontDestroyOnLoad(gameObject());
    TextureBg = engine::Resources::Load<engine::Texture2D>(kBackgroundPath);
}

const engine::GUIStyle& ToastGUI::LabelStyle() {
    if (!_styleMade) {
        _styleMade = true;
        _labelStyle.richText = true;
        _labelStyle.border = _labelStyle.padding = _labelStyle.margin = engine::RectOffset(2, 2, 2, 2);
        _labelStyle.alignment = engine::TextAnchor::MiddleCenter;
        _labelStyle.textColor = engine::Color(1, 1, 1, 1);
    }
    return _labelStyle;
}

void ToastGUI::InitDrawRange(const std::string& content) {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    // A width of 1080 gives 864; 500 gives 400, raised to 600; 2560 gives 2048, capped at 1920.
    const float bgWidth = std::clamp(0.8f * w, 600.0f, 1920.0f);
    // Fills in padding and the other style settings before CalcSize measures with them.
    LabelStyle();
    engine::Vector2 size;
    for (int fontSize : FontSizeOptions) {
        _labelStyle.fontSize = fontSize;
        size = _labelStyle.CalcSize(engine::GUIContent(content));
        // The first size narrower than 80% of the box wins, under 691.2 for a box of 864. If none
        // fits, the last one tried stays.
        if (size.x < 0.8f * bgWidth) break;
    }
    // Both rectangles are centred, so the extra 44 leaves 22 above and below the text.
    const float bgHeight = size.y + 44.0f;
    RectBg = engine::Rect(w / 2 - bgWidth / 2, h / 2 - bgHeight / 2, bgWidth, bgHeight);
    RectLabel = engine::Rect(w / 2 - size.x / 2, h / 2 - size.y / 2, size.x, size.y);
}

int ToastGUI::ShowToast(const std::string& content, float duration) {
    TxtContent.text = content;
    InitDrawRange(content);
    IsPlaying = true;
    PlayingTime = 0;
    Duration = duration;
    return ++_popUpID;
}

void ToastGUI::Update() {
    if (!IsPlaying) return;
    // Unscaled time lets the toast expire even when the game's time scale is zero.
    PlayingTime += engine::Time::unscaledDeltaTime();
    if (PlayingTime > Duration) IsPlaying = false;
}

void ToastGUI::OnGUI() {
    if (!IsPlaying) return;
    // Depth is shared GUI state, so it is saved here and restored after drawing.
    const int depth = engine::GUI::depth();
    engine::GUI::SetDepth(kDrawDepth);
    if (TextureBg) engine::GUI::DrawTexture(RectBg, TextureBg.get());
    engine::GUI::Label(RectLabel, TxtContent, LabelStyle());
    engine::GUI::SetDepth(depth);
}

}  // namespace Ravlo
