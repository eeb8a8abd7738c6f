/*
 * Keeps a character's health and its bar in step. Drain and Fill announce the change, store the
 * clamped result and then report an empty or full jar; the setters only store and redraw.
 */
#include "characters/CharacterHealt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/InfoBar.h"
#include "engine/log/Debug.h"

namespace Tolvern {

namespace {
// True means the caller must return without touching the health.
bool Refused(float amount, const char* what, const engine::Object* context) {
    if (std::isfinite(amount)) return false;
    engine::Debug::LogWarning(std::string(what) + " refused: the amount is not a finite number", context);
    return true;
}
}  // namespace

void CharacterHealt::Drain(float amount) {
    if (_currentHealth == 0 || Refused(amount, "Drain", this)) return;
    // Raised before the value is stored, so listeners still read the old health. It carries the
    // requested amount: a drain of 80 at 50 reports -80.
    _onChanged.Raise(-amount);
    _currentHealth = std::max(_currentHealth - amount, 0.0f);
    if (_currentHealth == 0) _onDrainedDown.Raise();
    ResetUI();
}

void CharacterHealt::Fill(float amount) {
    if (_currentHealth == _maxHealth || Refused(amount, "Fill", this)) return;
    _onChanged.Raise(amount);
    _currentHealth = std::min(_currentHealth + amount, _maxHealth);
    if (_currentHealth == _maxHealth) _onFilledUp.Raise();
    ResetUI();
}

void CharacterHealt::SetCurrent01(float v) {
    if (Refused(v, "SetCurrent01", this)) return;
    _currentHealth = _maxHealth * v;
    ResetUI();
}

void CharacterHealt::SetCurrentHealth(float addHealth) {
    if (Refused(addHealth, "SetCurrentHealth", this)) return;
    // Adds to the current health, capped at the maximum, and raises no event.
    _currentHealth = std::min(_maxHealth, _currentHealth + addHealth);
    ResetUI();
}

void CharacterHealt::SetMaxHealth(int maxHealth) {
    _maxHealth = static_cast<float>(maxHealth);
    ResetUI();
}

void CharacterHealt::IncreaseMaxHealthByPercent(float percent) {
    if (Refused(percent, "IncreaseMaxHealthByPercent", this)) return;
    // Current health stays put, so the fraction drops: 150 of 300 raised by 50 percent becomes 150
    // of 450.
    _maxHealth *= 1 + percent / 100;
    ResetUI();
}

void CharacterHealt::ResetUI() {
    if (_healthBar) _healthBar->ResetUI(_currentHealth, _maxHealth);
}

}  // namespace Tolvern
