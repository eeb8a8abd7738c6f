#pragma once
// The on-screen input panel the way the main scene lays it out, for tests: an overlay canvas
// scaled from 1300 × 600 by width, an event system, and a panel with the move joystick over the
// left half of the screen, the aim joystick over the right half and a swim button. Each
// joystick area carries its floating base (JoyTest) and its knob (TavrJoystick) on the one
// object that takes the hits. The screen is set to 2340 × 1080 (canvas scale 1.8) and put back
// when the panel goes.
#include "characters/Input/JoyTest.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/TavrJoystick.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

struct InputPanel {
    int savedW = Screen::width, savedH = Screen::height;
    Canvas* canvas = nullptr;
    Tolvern::PlayerInputData* input = nullptr;
    Tolvern::TavrJoystick* move = nullptr;
    Tolvern::TavrJoystick* aim = nullptr;
    Tolvern::JoyTest* moveBase = nullptr;
    Tolvern::TavrButton* swim = nullptr;
    RectTransform* swimRect = nullptr;

    static constexpr float kScale = 1.8f;

    InputPanel() {
        Screen::width = 2340;
        Screen::height = 1080;
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* cgo = GameObject::Create("Canvas");
        cgo->AddComponent<RectTransform>();
        canvas = cgo->AddComponent<Canvas>();
        auto* scaler = cgo->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1300, 600};
        cgo->AddComponent<GraphicRaycaster>();

        auto* panel = Child(cgo, "Input", {0, 0}, {1, 1});
        // Inactive while it is wired, as a template is: the panel's Awake sees its references.
        panel->SetActive(false);
        input = panel->AddComponent<Tolvern::PlayerInputData>();
        move = Area(panel, "Move", {0, 0}, {0.5f, 1}, Tolvern::JoystickPivot::DownLeft, &moveBase);
        Tolvern::JoyTest* aimBase = nullptr;
        aim = Area(panel, "Aim", {0.5f, 0}, {1, 1}, Tolvern::JoystickPivot::DownRight, &aimBase);
        auto* swimGo = Child(panel, "Swim", {1, 0}, {1, 0});
        swimRect = swimGo->GetComponent<RectTransform>();
        swimRect->sizeDelta = {120, 120};
        swimRect->anchoredPosition = {-300, 100};
        swimGo->AddComponent<Image>();
        swim = swimGo->AddComponent<Tolvern::TavrButton>();
        input->_moveJoystick = move;
        input->_rotateJoystick = aim;
        input->_swimButton = swim;
        panel->SetActive(true);  // Awake: joysticks initialised, panel hidden
    }
    ~InputPanel() {
        Screen::width = savedW;
        Screen::height = savedH;
    }

    // Screen pixel of a canvas point (canvas origin at the screen's middle).
    static Vector2 Screen(Vector2 canvasPoint) {
        return Vector2(2340 / 2.0f, 1080 / 2.0f) + canvasPoint * kScale;
    }
    // Screen pixel of the swim button's middle.
    Vector2 SwimPoint() const { return Screen(swimRect->CanvasPosition()); }

private:
    static GameObject* Child(GameObject* parent, const char* name, Vector2 min, Vector2 max) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->anchorMin = min;
        r->anchorMax = max;
        r->sizeDelta = {0, 0};
        return go;
    }
    static Tolvern::TavrJoystick* Area(GameObject* panel, const char* name, Vector2 min, Vector2 max,
                                       Tolvern::JoystickPivot pivot, Tolvern::JoyTest** base) {
        auto* area = Child(panel, name, min, max);
        area->AddComponent<Image>();
        auto* baseGo = Child(panel, (std::string(name) + "Base").c_str(), {0.5f, 0.5f}, {0.5f, 0.5f});
        baseGo->GetComponent<RectTransform>()->sizeDelta = {200, 200};
        auto* joy = area->AddComponent<Tolvern::JoyTest>();
        joy->_pivot = pivot;
        joy->_pivotPosition = {200, 150};
        joy->_joystickTransform = baseGo->GetComponent<RectTransform>();
        joy->_jostickParent = panel->GetComponent<RectTransform>();
        auto* knob = area->AddComponent<Tolvern::TavrJoystick>();
        knob->_movementRange = 100;
        knob->_joystickField = joy;
        joy->_joystick = knob;
        *base = joy;
        return knob;
    }
};

}  // namespace engine::testing
