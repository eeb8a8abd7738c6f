#pragma once
// The SDK's own toast: one short message in a dark box in the middle of the screen for a given
// time, drawn with the immediate-mode GUI so it needs nothing from the game's scenes. One
// instance, made at first use on its own object ("RAVLO_TOAST_GUI") kept across scene loads.
// The time counts unscaled frame time, so a toast runs out while the game is paused; a toast
// shown while another shows replaces it at once.
#include <mutex>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/scene/Handle.h"

namespace engine {
class Texture2D;
}

namespace Ravlo {

class ToastGUI : public engine::GUIBehaviour {
public:
    static constexpr int FontSizeOptions[] = {118, 102, 96, 80, 64, 48, 32, 24};
    static constexpr const char* kBackgroundPath = "RavloEngineTool/RAVLO_ENGINE_TOAST_BACKGROUND";
    static constexpr int kDrawDepth = 30000;

    static ToastGUI* Instance();
    // Registers the background texture with the resources (the game's set-up).
    static void RegisterResources();
    static void ResetStatics();

    void Init();
    // Shows `content` for `duration` seconds; answers the toast's number (1, 2, 3 ...).
    int ShowToast(const std::string& content, float duration);
    void Build() {}

    int PopUpID() const { return _popUpID; }
    bool IsPlaying = false;
    float PlayingTime = 0;
    float Duration = 0;
    engine::Rect RectBg;
    engine::Rect RectLabel;
    std::shared_ptr<engine::Texture2D> TextureBg;
    engine::GUIContent TxtContent;

    void Update() override;
    void OnGUI() override;

    // The boxes for `content` on the current screen (the font size is left in the style).
    void InitDrawRange(const std::string& content);
    const engine::GUIStyle& LabelStyle();

private:
    int _popUpID = 0;
    bool _styleMade = false;
    engine::GUIStyle _labelStyle;
    static inline engine::Handle<ToastGUI> _instance;
    static inline std::mutex _lock;
};

}  // namespace Ravlo
