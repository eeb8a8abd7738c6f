/*
 * Drives a bot's rifle through timed cycles of waiting, aiming and firing. UpdateAI hands Aim and
 * a shoot callback to WaitRechargeAimShoot, with separate callbacks for idle and fight shooting.
 * Each shoot callback tries the shot and then sets the next pause and draws a new charge time, so
 * the timing varies from shot to shot.
 */
#include "weapons/SniperRifleAI.h"

#include "core/GameSettings.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/text/Enum.h"
#include "weapons/SniperRifle.h"
#include "weapons/WeaponAISettings.h"

namespace Tolvern::Weapon {

SniperRifle* SniperRifleAI::Gun() {
    // The cast runs once and a failure is remembered too, which keeps the error from being logged
    // at every tick.
    if (!_checked) {
        _checked = true;
        _rifle = dynamic_cast<SniperRifle*>(_gun);
        if (!_rifle)
            engine::Debug::LogError("SniperRifleAI: the bot's gun " +
                                    (_gun ? engine::Enum::ToString(_gun->Type()) : std::string("none")) +
                                    " is not a SniperRifle; the bot does not fire it");
    }
    return _rifle;
}

void SniperRifleAI::UpdateIdleChargeTime() {
    const auto& s = WeaponAISettings::Sniper;
    _waitDuration = kIdlePause;
    _chargeDuration = engine::Random::Range(s._minChargeIdleTime, s._maxChargeIdleTime);
}

void SniperRifleAI::UpdateFightChargeTime() {
    const auto& s = WeaponAISettings::Sniper;
    SetAimError(GameSettings::Difficulty().SniperRifleAimError);
    _waitDuration = kFightPause;
    _chargeDuration = engine::Random::Range(s._minChargeFightTime, s._maxChargeFightTime);
}

void SniperRifleAI::Aim() {
    // This goes straight to the rifle's Aim without StartAim, so OnStartAim does not run here and
    // the charge comes from Aim itself. The zero offset is harmless because the rifle ignores it.
    if (SniperRifle* gun = Gun()) gun->Aim(engine::Vector2(0, 0));
}

void SniperRifleAI::ShootIdle() {
    if (SniperRifle* gun = Gun()) gun->TryShoot();
    UpdateIdleChargeTime();
}

void SniperRifleAI::ShootFight() {
    if (SniperRifle* gun = Gun()) gun->TryShoot();
    UpdateFightChargeTime();
}

void SniperRifleAI::UpdateAI() {
    if (!_gun || !Gun()) return;
    if (_isShootIdle) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootIdle(); });
    if (_isShootFight) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootFight(); });
}

}  // namespace Tolvern::Weapon
