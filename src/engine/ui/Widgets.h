#pragma once
// Interactive widgets on the event system, and the canvas group over a subtree.
//  - CanvasGroup {alpha, interactable, blocksRaycasts}: the groups from a graphic up its parents
//    multiply their alpha; any group with interactable off makes the widgets below it
//    non-interactable; any with blocksRaycasts off takes the graphics below it out of hit tests.
//  - Button: onClick on a click, only while interactable (its own flag and every group above),
//    enabled and active. A click it refuses is logged, so a script that presses a dead button
//    says so.
//  - Toggle: a click flips isOn; onValueChanged only on a change; SetIsOnWithoutNotify raises
//    nothing.
//  - Dropdown {value, options}: SetValue raises onValueChanged on a change, clamped to the options.
#include <string>
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether the groups from `go` up its parents allow interaction / hits.
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
    static float EffectiveAlpha(const GameObject* go);
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
    // Its own flag, every canvas group above, enabled and active.
    bool IsInteractable() const;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does (the scripted input's click and the pointer path both end here).
    void Press();
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool isOn_ = false;
};

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    SceneEvent<int> onValueChanged;
    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

private:
    int value_ = 0;
};

}  // namespace engine
