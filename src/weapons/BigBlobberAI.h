#pragma once
#include "weapons/BaseWeaponAI.h"
#include "weapons/IWeaponAI.h"

namespace Tolvern::Weapon {

class BigBlobber;

// A bot's big blobber: the shotgun's rhythm with a 0.4 s pause after a shot while running
// (0.1 s in a fight); every fight shot draws a new aim error, the difficulty's big-blobber one.
// A gun of another class is refused with one error at the first aim, and the bot never fires.
class BigBlobberAI : public BaseWeaponAI, public IWeaponAI {
public:
    static constexpr float kIdlePause = 0.4f;
    static constexpr float kFightPause = 0.1f;

    BigBlobberAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun);

    void BotStartRun() override { BaseWeaponAI::BotStartRun(); }
    void BotStartJump() override { BaseWeaponAI::BotStartJump(); }
    void BotStartFight() override { BaseWeaponAI::BotStartFight(); }
    void BotStopFight() override { BaseWeaponAI::BotStopFight(); }
    void BotStartUnderSwim() override { BaseWeaponAI::BotStartUnderSwim(); }
    void BotStartHeal() override { BaseWeaponAI::BotStartHeal(); }
    void BotDead() override { BaseWeaponAI::BotDead(); }
    void BotSpawned() override { BaseWeaponAI::BotSpawned(); }
    void UpdateAI() override;

    float ChargeDuration() const { return _chargeDuration; }
    float WaitDuration() const { return _waitDuration; }

protected:
    void UpdateIdleChargeTime() override;
    void UpdateFightChargeTime() override;

private:
    // Null (and refused) when the gun is not a shotgun.
    BigBlobber* Gun();
    void Aim();
    void ShootIdle();
    void ShootFight();

    BigBlobber* _shotGun = nullptr;
    bool _checked = false;
};

}  // namespace Tolvern::Weapon
