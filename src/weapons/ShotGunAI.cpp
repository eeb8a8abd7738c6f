/*
 * Fires a bot's shotgun by handing aim and shoot callbacks to WaitRechargeAimShoot, in an idle or
 * a fight variant. Each shot callback then draws a new random charge time for the next round.
 */
#include "weapons/ShotGunAI.h"

#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/text/Enum.h"
#include "weapons/ShotGun.h"
#include "weapons/WeaponAISettings.h"

namespace Tolvern::Weapon {

ShotGunAI::ShotGunAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun) : BaseWeaponAI(gun, bot) {}

ShotGun* ShotGunAI::Gun() {
    // The cast is tried once and its answer kept, null included, so a wrong gun logs one error
    // instead of one per update. A later change of _gun would not be noticed.
    if (!_checked) {
        _checked = true;
        _shotGun = dynamic_cast<ShotGun*>(_gun);
        if (!_shotGun)
            engine::Debug::LogError("ShotGunAI: the bot's gun " + (_gun ? engine::Enum::ToString(_gun->Type()) : "none") +
                                    " is not a ShotGun; the bot does not fire it");
    }
    return _shotGun;
}

void ShotGunAI::UpdateIdleChargeTime() {
    const auto& s = WeaponAISettings::ShotGun;
    _waitDuration = kIdlePause;
    _chargeDuration = engine::Random::Range(s._minChargeIdleTime, s._maxChargeIdleTime);
}

void ShotGunAI::UpdateFightChargeTime() {
    const auto& s = WeaponAISettings::ShotGun;
    SetAimError(kAimError);
    _waitDuration = kFightPause;
    _chargeDuration = engine::Random::Range(s._minChargeFightTime, s._maxChargeFightTime);
}

void ShotGunAI::Aim() {
    if (ShotGun* gun = Gun()) gun->Aim(engine::Vector2(0, 0));
}

void ShotGunAI::ShootIdle() {
    if (ShotGun* gun = Gun()) gun->TryShoot();
    UpdateIdleChargeTime();
}

void ShotGunAI::ShootFight() {
    if (ShotGun* gun = Gun()) gun->TryShoot();
    UpdateFightChargeTime();
}

void ShotGunAI::UpdateAI() {
    // _gun is tested first so that an update without a gun does not make Gun() settle on null for
    // good.
    if (!_gun || !Gun()) return;
    if (_isShootIdle) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootIdle(); });
    if (_isShootFight) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootFight(); });
}

}  // namespace Tolvern::Weapon
