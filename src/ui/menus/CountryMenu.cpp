/*
 * Runs a flag list in which one slot at a time is current. Initialize fills the code table and has
 * to come before the first OpenMenu, which looks up the stored code there and moves the check
 * mark. A tap goes from FlagSlot::OnClick to OnSlotSelected, which stores the new code at once.
 * OpenMenu and CloseMenu only start the scale animation; Update carries it out and switches the
 * object off when closing ends.
 */
#include "ui/menus/CountryMenu.h"

#include "core/GameSettings.h"
#include "core/Tween/TTween.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

using TavrinTween::TTween;

void FlagSlot::OnClick() {
    if (_countryMenu) _countryMenu->OnSlotSelected(this);
}

void CountryMenu::Initialize() {
    _slotsDictionary.Clear();
    for (FlagSlot* slot : _slots) {
        if (!slot) continue;
        if (!_slotsDictionary.TryAdd(slot->CountryCode, slot))
            engine::Debug::LogError("CountryMenu: two flag slots stand for \"" + slot->CountryCode +
                                    "\"; the later one is left out");
    }
}

FlagSlot* CountryMenu::SlotOf(const std::string& code) {
    FlagSlot* slot = nullptr;
    if (_slotsDictionary.TryGetValue(code, slot)) return slot;
    // Only the latest missed code is remembered, which keeps a code that misses again and again to
    // one log line.
    if (_reportedMiss != code) {
        _reportedMiss = code;
        engine::Debug::Log("CountryMenu: no flag slot for the country code \"" + code + "\"; nothing is checked");
    }
    return nullptr;
}

void CountryMenu::MarkSlot(FlagSlot* slot) {
    _currentSlot = slot;
    if (!_checkTransform) return;
    // With no slot to sit on, the mark is hidden rather than left on the previous flag.
    if (!slot || !slot->Rect()) {
        _checkTransform->gameObject()->SetActive(false);
        return;
    }
    _checkTransform->gameObject()->SetActive(true);
    _checkTransform->transform()->SetParent(slot->Rect()->transform(), false);
    // Position and scale are relative to the parent, so they are set after the move to the new
    // slot.
    _checkTransform->anchoredPosition = _checkPosition;
    _checkTransform->transform()->SetLocalScale({1, 1, 1});
}

void CountryMenu::OpenMenu() {
    gameObject()->SetActive(true);
    // The lookup is repeated only if the stored code changed since the menu last took it over.
    if (_currentCountry != GameSettings::CountryCode()) {
        _currentCountry = GameSettings::CountryCode();
        MarkSlot(SlotOf(_currentCountry));
    }
    if (_currentSlot) _currentSlot->transform()->SetAsFirstSibling();
    _time = 0;
    _isClosing = false;
    _isOpening = true;
    // Scale 0 right away keeps the panel from showing at its old size before the first Update.
    ApplyScale(0);
}

void CountryMenu::OnSlotSelected(FlagSlot* slot) {
    if (!slot || slot->CountryCode == _currentCountry) return;
    _currentCountry = slot->CountryCode;
    MarkSlot(slot);
    GameSettings::SetCountryCode(_currentCountry, true);
}

void CountryMenu::CloseMenu() {
    // An empty code (the menu never opened) would overwrite the stored one with nothing.
    if (!_currentCountry.empty()) GameSettings::SetCountryCode(_currentCountry, true);
    _time = 0;
    _isOpening = false;
    _isClosing = true;
}

void CountryMenu::ApplyScale(float k) {
    engine::Transform* t = _rect ? _rect->transform() : transform();
    t->SetLocalScale(_openScale * k);
}

void CountryMenu::Update() {
    if (!_isOpening && !_isClosing) return;
    // Time is capped at 1, the end of the run; at the default speed of 4 that takes 0.25 s.
    _time = engine::Mathf::Min(_time + engine::Time::deltaTime() * _animationSpeed, 1.0f);
    if (_isOpening) {
        ApplyScale(engine::Mathf::Clamp01(TTween::OutSine(_time)));
        if (_time >= 1) _isOpening = false;
    } else {
        ApplyScale(1 - engine::Mathf::Clamp01(TTween::InSine(_time)));
        if (_time >= 1) {
            _isClosing = false;
            gameObject()->SetActive(false);
        }
    }
}

}  // namespace Tolvern
