/*
 * Runs a cycle of waiting, aiming and charging on frame time. Callbacks set the idle or fight flag
 * and ask the derived class for durations; its update then ticks the cycle with its own actions.
 * The timers survive a change of state, so a wait or charge under way continues against the new
 * durations.
 */
#include "weapons/BaseWeaponAI.h"

#include "characters/ICharacterAI.h"
#include "engine/time/Time.h"
#include "characters/Bot/Bot.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

void BaseWeaponAI::SetAimError(float offset) {
    if (::Tolvern::BotRotator* rotator = _bot->BotRotator()) rotator->SetAimError(offset);
}

void BaseWeaponAI::BotStartRun() {
    _isShootIdle = true;
    _isShootFight = false;
    UpdateIdleChargeTime();
}
void BaseWeaponAI::BotStartFight() {
    _isShootIdle = false;
    _isShootFight = true;
    UpdateFightChargeTime();
}
// Leaves _isShootFight set; a run, jump or death callback clears it.
void BaseWeaponAI::BotStopFight() {
    SetAimError(0);
}
void BaseWeaponAI::BotStartJump() {
    _isShootIdle = _isShootFight = false;
    _gun->StopAim();
}
void BaseWeaponAI::BotStartUnderSwim() {
    BotStartJump();
}
void BaseWeaponAI::BotStartHeal() {
    BotStartJump();
}
void BaseWeaponAI::BotSpawned() {
    _gun->TryActivateWeapon();
}
void BaseWeaponAI::BotDead() {
    _isShootIdle = _isShootFight = false;
    _gun->StopAim();
    _gun->TryDeactivateWeapon();
}

void BaseWeaponAI::WaitRechargeAimShoot(const std::function<void()>& onAim, const std::function<void()>& onShot) {
    const float dt = engine::Time::deltaTime();
    if (_isWaiting) {
        _waitTime += dt;
        // The tick that ends the wait only starts the aim; onAim first runs on the next one.
        if (_waitTime >= _waitDuration) {
            _isWaiting = false;
            _gun->StartAim();
        }
        return;
    }
    onAim();
    ::Tolvern::Weapon::WeaponRecharge* recharge = _gun->WeaponRecharge();
    // Aiming continues during a recharge, but the charge does not grow, and a gun without a
    // recharge never reaches onShot.
    if (!recharge || !recharge->IsRecharged) return;
    _damageChargeTime += dt;
    if (_damageChargeTime >= _chargeDuration) {
        onShot();
        _waitTime = 0;
        _damageChargeTime = 0;
        _isWaiting = true;
    }
}

}  // namespace Tolvern::Weapon
