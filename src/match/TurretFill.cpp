/*
 * Converts health units to percent, holds Fill and Drain within 0 to 100, and notifies listeners
 * after the value is final.
 */
#include "match/TurretFill.h"

namespace Tolvern {

namespace {
// Float subtraction can leave a tiny remainder, so less than this counts as empty.
constexpr double kEmpty = 1e-6;
}

void TurretFill::Fill(float byAmount) {
    if (byAmount < 0 || _fillAmountPercent == 100.0f) return;
    // With a maximum of 800, adding 400 gives 50 percent.
    _fillAmountPercent += byAmount / _maxHealth * 100.0f;
    if (_fillAmountPercent >= 100.0f) {
        _fillAmountPercent = 100.0f;
        _onFilledUp.Raise();
    }
    // Reports the requested amount, even when clamping used less.
    _onChanged.Raise(byAmount);
    _onAmountChanged.Invoke(_fillAmountPercent);
}

void TurretFill::Drain(float byAmount) {
    if (byAmount < 0 || static_cast<double>(_fillAmountPercent) < kEmpty) return;
    _fillAmountPercent -= byAmount / _maxHealth * 100.0f;
    if (static_cast<double>(_fillAmountPercent) < kEmpty) {
        _fillAmountPercent = 0;
        _onDrainedDown.Raise();
    }
    _onChanged.Raise(-byAmount);
    _onAmountChanged.Invoke(_fillAmountPercent);
}

void TurretFill::SetCurrent01(float current) {
    _fillAmountPercent = current * 100.0f;
    _onAmountChanged.Invoke(_fillAmountPercent);
}

}  // namespace Tolvern
