/*
 * Gives the shared firing rhythm its timings and expresses its aim and shot steps as a drag on the
 * gun. Each shot ends the drag and sets the pause and charge of the following cycle.
 */
#include "weapons/AutomaticSniperRifleAI.h"

#include "core/GameSettings.h"
#include "engine/math/Random.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAISettings.h"

namespace Tolvern::Weapon {

void AutomaticSniperRifleAI::UpdateIdleChargeTime() {
    const auto& s = WeaponAISettings::Sniper;
    _waitDuration = kIdlePause;
    _chargeDuration = engine::Random::Range(s._minChargeIdleTime, s._maxChargeIdleTime);
}

// Runs when a fight starts and after each fight shot, so the aim error is renewed once per cycle.
void AutomaticSniperRifleAI::UpdateFightChargeTime() {
    const auto& s = WeaponAISettings::Sniper;
    SetAimError(GameSettings::Difficulty().AutomaticSniperRifleAimError);
    _waitDuration = kFightPause;
    _chargeDuration = engine::Random::Range(s._minChargeFightTime, s._maxChargeFightTime);
}

void AutomaticSniperRifleAI::Aim() {
    if (!_dragging) {
        _gun->OnStartDrag();
        _dragging = true;
    }
    _gun->OnDrag(engine::Vector2(0, 0));
}

void AutomaticSniperRifleAI::Release() {
    _gun->OnStopDrag();
    _dragging = false;
}

void AutomaticSniperRifleAI::ShootIdle() {
    Release();
    UpdateIdleChargeTime();
}

void AutomaticSniperRifleAI::ShootFight() {
    Release();
    UpdateFightChargeTime();
}

void AutomaticSniperRifleAI::BotStartJump() {
    BaseWeaponAI::BotStartJump();
    // The base stops the gun without going through Release. Left set, the flag would make the next
    // charge skip OnStartDrag.
    _dragging = false;
}

void AutomaticSniperRifleAI::BotDead() {
    BaseWeaponAI::BotDead();
    _dragging = false;
}

void AutomaticSniperRifleAI::UpdateAI() {
    if (!_gun) return;
    // The callbacks never leave both flags set, so the shared timers advance at most once per
    // update.
    if (_isShootIdle) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootIdle(); });
    if (_isShootFight) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootFight(); });
}

}  // namespace Tolvern::Weapon
