/*
 * Builds an on-screen message log entirely in code: a canvas with a corner button and a scrolling
 * text field at the bottom. DrawText makes sure the window exists, puts the new entry in front of
 * the earlier ones and rewrites the text; the button shows or hides the field. The window's parts
 * are reached through handles shared by the whole class, so they are looked up again at each use
 * and tested for null.
 */
#include "platform/remote/ATDebugPopUp.h"

#include <cstdio>

#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace AT {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

GameObject* UiObject(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    const int ui = engine::LayerMask::NameToLayer("UI");
    // A negative index means there is no layer of that name; the object then stays on the layer it
    // was created with.
    if (ui >= 0) go->SetLayer(ui);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

// hh:mm:ss, then a dot and seven digits when the second has a fraction.
std::string TimeOfDay() {
    const engine::DateTime now = engine::DateTime::Now();
    // A tick is 100 ns, so the remainder is the part of the second: 500000 ticks is 0.05 s and
    // prints as .0500000, the padding keeping the leading zero.
    const long long fraction = now.Ticks() % 10000000LL;
    char text[32];
    if (fraction)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%07lld", now.Hour(), now.Minute(), now.Second(), fraction);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.Hour(), now.Minute(), now.Second());
    return text;
}

}  // namespace

void ATDebugPopUp::SetRect(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 offsetMin, Vector2 offsetMax) {
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    // offsets as the minimum and maximum corners: size and position follow from them.
    rect->sizeDelta = offsetMax - offsetMin;
    // Reads the size set just above, so the order matters. For the log text, offsets (20, 0) and
    // (-20, 0) give a size of (-40, 0); with pivot x 0.5 the position is 20 - 20 = 0, a centred
    // strip 40 units narrower than its parent.
    rect->anchoredPosition = offsetMin + Vector2::Scale(rect->sizeDelta, pivot);
}

GameObject* ATDebugPopUp::CreateCanvas() {
    GameObject* go = UiObject("ATDebugPopUp", nullptr);
    engine::Object::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 100;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    // Scales by screen height alone: against the reference height of 600, the 300-unit field
    // covers half the screen whatever its width.
    scaler->matchWidthOrHeight = 1;
    go->AddComponent<engine::GraphicRaycaster>();
    return go;
}

GameObject* ATDebugPopUp::CreateField(GameObject* canvas) {
    GameObject* field = UiObject("DebugField", canvas);
    SetRect(field->GetComponent<RectTransform>(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300});
    auto* scroll = field->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;

    GameObject* viewport = UiObject("Content", field);
    SetRect(viewport->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewport->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 1);
    viewport->AddComponent<engine::Mask>();

    GameObject* textObject = UiObject("DebugText", viewport);
    auto* rect = textObject->GetComponent<RectTransform>();
    // Anchored and pivoted at the top edge, so the text grows downwards when the size fitter below
    // changes its height.
    SetRect(rect, {0, 1}, {1, 1}, {0.5f, 1}, {20, 0}, {-20, 0});
    auto* text = textObject->AddComponent<engine::Text>();
    text->fontSize = 13;
    text->color = engine::Color(0, 1, 0, 1);
    text->font = "ATFont";
    text->lineSpacing = 1;
    textObject->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = rect;
    // DrawText writes through this handle, so it must be set before the first message is shown.
    _text = text;
    // Hidden at first, in step with _isOpened being false after a reset.
    field->SetActive(false);
    return field;
}

GameObject* ATDebugPopUp::CreateButton(GameObject* canvas) {
    GameObject* go = UiObject("OpenButton", canvas);
    auto* rect = go->GetComponent<RectTransform>();
    // Anchors and pivot share the top right corner, so the position below is a 5-unit inset from
    // both edges.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->anchoredPosition = {-5, -5};
    rect->sizeDelta = {50, 50};
    go->AddComponent<engine::Image>();  // the sprite resource "icon"
    go->AddComponent<engine::Button>();
    return go;
}

ATDebugPopUp& ATDebugPopUp::Instance() {
    // An empty handle means that no window was made yet or that it is gone; either way a new one
    // is built.
    if (ATDebugPopUp* p = _instance.Get()) return *p;
    GameObject* canvas = CreateCanvas();
    _debugField = CreateField(canvas);
    GameObject* button = CreateButton(canvas);
    ATDebugPopUp* popUp = canvas->AddComponent<ATDebugPopUp>();
    _instance = popUp;
    engine::Handle<ATDebugPopUp> handle = popUp;
    // The click handler captures the handle, not the raw pointer, so a click after the component
    // is gone does nothing.
    button->GetComponent<engine::Button>()->onClick.AddPersistent(handle, [handle] {
        if (ATDebugPopUp* p = handle.Get()) p->OpenPopUp();
    });
    return *popUp;
}

void ATDebugPopUp::DrawText(const std::string& text, const std::string& mType) {
    // Called for its effect, not its result: it creates the window and with it the text the last
    // line writes to.
    Instance();
    // The newest entry goes to the front, so the log reads from latest to oldest and the trimming
    // below drops the oldest.
    _entries.push_front(mType + "\n[" + TimeOfDay() + "]\n" + text + "\n\n");
    while (_entries.size() > kMaxEntries) _entries.pop_back();
    // Rebuilt from the list instead of extended, because an entry dropped by the limit must vanish
    // from the text too.
    _message.clear();
    for (const std::string& e : _entries) _message += e;
    if (engine::Text* t = _text.Get()) t->SetText(_message);
}

void ATDebugPopUp::OpenPopUp() {
    if (GameObject* field = _debugField.Get()) field->SetActive(!field->activeSelf());
    _isOpened = !_isOpened;
}

engine::Text* ATDebugPopUp::TextField() { return _text.Get(); }
GameObject* ATDebugPopUp::DebugField() { return _debugField.Get(); }

// Forgets the window without destroying its objects; the next Instance() call builds a new one
// with an empty log.
void ATDebugPopUp::ResetStatics() {
    _instance = nullptr;
    _text = nullptr;
    _debugField = nullptr;
    _message.clear();
    _entries.clear();
    _isOpened = false;
}

}  // namespace AT
