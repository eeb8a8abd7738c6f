/*
 * Drives a bot's gun through charge and release cycles. UpdateAI hands an aim and a shoot callback
 * to WaitRechargeAimShoot, and each shoot callback fires and then draws the timings for the next
 * shot. All access to the gun goes through Gun(), which checks its class once and keeps the
 * answer.
 */
#include "weapons/BigBlobberAI.h"

#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/text/Enum.h"
#include "core/GameSettings.h"
#include "weapons/BigBlobber.h"
#include "weapons/WeaponAISettings.h"

namespace Tolvern::Weapon {

BigBlobberAI::BigBlobberAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun) : BaseWeaponAI(gun, bot) {}

BigBlobber* BigBlobberAI::Gun() {
    if (!_checked) {
        // Set before the cast so that a failure is remembered too; otherwise the error would be
        // logged on every tick. A later change of _gun is not noticed.
        _checked = true;
        _shotGun = dynamic_cast<BigBlobber*>(_gun);
        if (!_shotGun)
            engine::Debug::LogError("BigBlobberAI: the bot's gun " + (_gun ? engine::Enum::ToString(_gun->Type()) : "none") +
                                    " is not a BigBlobber; the bot does not fire it");
    }
    return _shotGun;
}

void BigBlobberAI::UpdateIdleChargeTime() {
    const auto& s = WeaponAISettings::ShotGun;
    _waitDuration = kIdlePause;
    _chargeDuration = engine::Random::Range(s._minChargeIdleTime, s._maxChargeIdleTime);
}

void BigBlobberAI::UpdateFightChargeTime() {
    const auto& s = WeaponAISettings::ShotGun;
    SetAimError(GameSettings::Difficulty().BigBlobberAimError);
    _waitDuration = kFightPause;
    _chargeDuration = engine::Random::Range(s._minChargeFightTime, s._maxChargeFightTime);
}

void BigBlobberAI::Aim() {
    if (BigBlobber* gun = Gun()) gun->Aim(engine::Vector2(0, 0));
}

void BigBlobberAI::ShootIdle() {
    if (BigBlobber* gun = Gun()) gun->TryShoot();
    UpdateIdleChargeTime();
}

void BigBlobberAI::ShootFight() {
    if (BigBlobber* gun = Gun()) gun->TryShoot();
    UpdateFightChargeTime();
}

void BigBlobberAI::UpdateAI() {
    // A null _gun returns before Gun() is called, so it logs no error here.
    if (!_gun || !Gun()) return;
    if (_isShootIdle) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootIdle(); });
    if (_isShootFight) WaitRechargeAimShoot([this] { Aim(); }, [this] { ShootFight(); });
}

}  // namespace Tolvern::Weapon
