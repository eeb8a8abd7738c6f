#include "scenes/ResultScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/WinController.h"

namespace Tolvern::Scenes {

namespace {

engine::GameObject* Under(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go;
}

}  // namespace

void BuildResultNextButton(WinController* result) {
    if (!result) return;
    // Above the level's and the menu's canvases, laid out on the 1920 x 1080 reference.
    engine::GameObject* canvasObject = Under(result->gameObject(), "Canvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* next = Under(canvasObject, "NextButton");
    auto* rect = next->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = {0, 160};
    rect->sizeDelta = {420, 160};
    next->AddComponent<engine::Image>();
    auto* button = next->AddComponent<engine::Button>();
    engine::Handle<WinController> handle(result);
    button->onClick.AddPersistent(handle, std::function<void()>([handle] {
                                      if (WinController* w = handle.Get()) w->NextButton();
                                  }));
    next->SetActive(false);
    result->_nextButton = next;
}

}  // namespace Tolvern::Scenes
