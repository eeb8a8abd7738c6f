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
//  - Slider {minValue, maxValue, wholeNumbers, value}: a set value is clamped to the range (the
//    bounds in either order) and, with whole numbers, rounded half to even; onValueChanged only
//    on a change; SetValueWithoutNotify raises nothing.
//  - InputField: a single-line text field. Typing reaches it only while it is focused
//    (ActivateInputField on an interactable field); a typed line break ends the edit on a
//    single-line field and is never kept; opening the edit selects the whole text (onFocusSelectAll),
//    so the first character typed replaces it. onValueChanged on every change of the text, onEndEdit
//    with the text when the edit ends (DeactivateInputField, a line break). The placeholder
//    label shows only while the text is empty.
#include <string>
#include <string_view>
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

class Text;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SceneEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Clamped(value); }
    // value mapped to 0..1 of the range (0 for an empty range).
    float normalizedValue() const;

private:
    float Clamped(float value) const;
    float value_ = 0;
};

class InputField : public Selectable {
public:
    bool multiLine = false;
    // The label that shows the text and the one shown while it is empty (either may be null).
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    int characterLimit = 0;  // bytes; 0 means none
    // Opening the edit selects the whole text, so the first typed character replaces it.
    bool onFocusSelectAll = true;
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    // The event system's selection (headless: remembered only).
    void Select() { selected_ = true; }
    bool isSelected() const { return selected_; }
    // Opens the edit (the device keyboard) when the field is interactable; false otherwise.
    bool ActivateInputField();
    // Ends an open edit and raises onEndEdit; nothing when no edit is open.
    void DeactivateInputField();
    // Keyboard input (tests and the input script): appended while focused, false otherwise.
    bool Type(std::string_view typed);

    void OnDisable() override;

private:
    void Apply(std::string value, bool notify);
    std::string text_;
    bool focused_ = false;
    bool selected_ = false;
    bool allSelected_ = false;
};

}  // namespace engine
