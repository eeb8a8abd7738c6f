/*
 * Keeps health within its limits as it is filled and drained, HealthV0 as a fraction and HealthV1
 * in units. A call at the limit returns silently; otherwise the change is raised first, then the
 * value is updated and capped, and reaching the limit raises its own event.
 */
#include "match/HealthV0.h"

#include <algorithm>

namespace Tolvern {

namespace {
// Compared in double so a float fill just above zero still counts as health left.
constexpr double kEmpty = 1e-6;
}  // namespace

void HealthV0::Fill(float byAmount) {
    if (_fillAmount01 == 1.0f) return;
    // Listeners still read the old fill here and get the requested amount, not the applied one: 80
    // onto 50 of 100 reports 80.
    _onChanged.Raise(byAmount);
    _fillAmount01 = std::min(_fillAmount01 + byAmount / _maxHealth, 1.0f);
    if (_fillAmount01 == 1.0f) _onFilledUp.Raise();
}

void HealthV0::Drain(float byAmount) {
    if (static_cast<double>(_fillAmount01) < kEmpty) return;
    _onChanged.Raise(-byAmount);
    _fillAmount01 = std::max(_fillAmount01 - byAmount / _maxHealth, 0.0f);
    if (static_cast<double>(_fillAmount01) < kEmpty) _onDrainedDown.Raise();
}

void HealthV0::SetCurrent01(float current) {
    const float previous = _fillAmount01;
    _fillAmount01 = current;
    // Comparing with the previous value keeps repeated sets to full from reporting again.
    if (current == 1.0f && previous != current) _onFilledUp.Raise();
}

void HealthV1::Fill(float byAmount) {
    if (_currentHp == _maxHealth) return;
    _onChanged.Raise(byAmount);
    _currentHp += byAmount;
    if (_currentHp >= _maxHealth) {
        _currentHp = _maxHealth;
        _onFilledUp.Raise();
    }
}

void HealthV1::Drain(float byAmount) {
    if (static_cast<double>(_currentHp) < kEmpty) return;
    _onChanged.Raise(-byAmount);
    _currentHp -= byAmount;
    if (static_cast<double>(_currentHp) < kEmpty) {
        // Clears a tiny or negative remainder to exactly zero.
        _currentHp = 0;
        _onDrainedDown.Raise();
    }
}

}  // namespace Tolvern
