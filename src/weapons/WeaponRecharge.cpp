/*
 * Runs a gun's cooldown: OnShoot starts it, repeated TryRechrge calls count it down and report the
 * charge, and reaching zero announces the recharge once.
 */
#include "weapons/WeaponRecharge.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace Tolvern::Weapon {

void WeaponRecharge::OnShoot() {
    IsRecharged = false;
    _rechargeTimer = _rechargeDuration;
}

void WeaponRecharge::ToDefault() {
    IsRecharged = true;
    _rechargeTimer = 0;
}

void WeaponRecharge::TryRechrge() {
    if (IsRecharged) return;
    // The clamp gives exactly 0, which the equality test below relies on: 0.1 left minus a 0.25
    // frame becomes 0, charge 1.
    _rechargeTimer = std::max(_rechargeTimer - engine::Time::deltaTime(), 0.0f);
    OnChargeChanged.Raise(1 - _rechargeTimer / _rechargeDuration);
    OnRecharging();
    if (_rechargeTimer == 0) Recharge();
}

void WeaponRecharge::Recharge() {
    IsRecharged = true;
    OnRecharged.Raise();
}

}  // namespace Tolvern::Weapon
