/*
 * Holds the state changes behind the interactive widgets. User actions first pass a gate:
 * IsInteractable for clicks and for opening an edit, the focus flag for typing. Setters called
 * from code skip that gate. Values are normalised and stored before listeners run, so a listener
 * reads the new state, and change events fire only when the stored value differs. For input
 * fields, both setters and typing go through Apply, which also keeps the labels current.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Visits the groups on the object itself and on each parent up to the root, skipping disabled or
// inactive ones. A null object visits none, so the callers return their starting values: true, or
// an alpha of 1.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (size_t i = 0, n = t->gameObject()->componentCount(); i < n; ++i)
            if (auto* g = t->gameObject()->componentAt(i)->As<CanvasGroup>(); g && g->isActiveAndEnabled()) f(*g);
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) {
        Debug::LogWarning("Button " + gameObject()->name() + " is not interactable; the click does nothing");
        return;
    }
    onClick.Invoke();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

// The comparison uses the clamped result: with three options and value 2, setting 9 stores 2 again
// and raises nothing.
void Dropdown::SetValue(int value) {
    int old = value_;
    SetValueWithoutNotify(value);
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With no options the size minus one is -1, so the maximum with 0 keeps the clamp bounds in
    // order and the value becomes 0.
    int last = std::max(0, static_cast<int>(options.size()) - 1);
    value_ = std::clamp(value, 0, last);
}

float Slider::Clamped(float value) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp, and since it never equals itself, SetValue would report a
    // change each time.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    // The default rounding mode rounds half to even.
    if (wholeNumbers) value = std::nearbyint(value);
    return value;
}

void Slider::SetValue(float value) {
    const float old = value_;
    SetValueWithoutNotify(value);
    if (value_ != old) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed bounds work because both differences change sign: from 10 to 0, a value of 2.5
    // gives -7.5 / -10 = 0.75. The clamp matters when the bounds were changed after the value was
    // set.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void InputField::Apply(std::string value, bool notify) {
    // Line breaks go first so that they do not use up the character limit.
    if (!multiLine) std::erase_if(value, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit > 0 && static_cast<int>(value.size()) > characterLimit) {
        // Cut at a character boundary: never inside a UTF-8 sequence.
        size_t cut = static_cast<size_t>(characterLimit);
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    // Must be computed before the move below empties the new value into the field. The labels are
    // refreshed even when nothing changed or no notice is wanted.
    const bool changed = value != text_;
    text_ = std::move(value);
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->SetEnabled(text_.empty());
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Apply(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Apply(value, false);
}

bool InputField::ActivateInputField() {
    if (!IsInteractable()) {
        Debug::LogWarning("Input field " + gameObject()->name() + " is not interactable; it does not open");
        return false;
    }
    focused_ = true;
    allSelected_ = onFocusSelectAll && !text_.empty();
    return true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // The flags are cleared before the event, so a listener that calls this again returns at once
    // and onEndEdit is not raised twice.
    focused_ = false;
    allSelected_ = false;
    onEndEdit.Invoke(text_);
}

bool InputField::Type(std::string_view typed) {
    if (!focused_) return false;
    size_t i = 0;
    while (i < typed.size()) {
        const char c = typed[i];
        if (!multiLine && (c == '\n' || c == '\r')) {
            // Enter on a single-line field submits; what follows is not typed into it.
            DeactivateInputField();
            return true;
        }
        // One character at a time: a UTF-8 sequence is never split.
        size_t n = 1;
        while (i + n < typed.size() && (static_cast<unsigned char>(typed[i + n]) & 0xC0) == 0x80) ++n;
        // Only the first character replaces a selection: typing "hi" over a selected "old" gives
        // "h", then "hi", with a change event for each.
        std::string next = allSelected_ ? std::string() : text_;
        allSelected_ = false;
        next.append(typed.substr(i, n));
        Apply(std::move(next), true);
        i += n;
    }
    return true;
}

// Disabling a field during an edit ends that edit, so its listeners still receive the text.
void InputField::OnDisable() {
    DeactivateInputField();
}

}  // namespace engine
