#pragma once
#include "weapons/BaseWeaponAI.h"
#include "weapons/IWeaponAI.h"

namespace Tolvern::Weapon {

class SniperRifle;

// A bot's sniper rifle: waits 1 s after a shot while running (0.1 s in a fight), aims the beam
// every tick, charges for a drawn time once recharged and fires; every fight shot draws a new
// aim error, the difficulty's sniper one. A gun of another class is refused with one error at
// the first aim, and the bot never fires.
class SniperRifleAI : public BaseWeaponAI, public IWeaponAI {
public:
    static constexpr float kIdlePause = 1;
    static constexpr float kFightPause = 0.1f;

    SniperRifleAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun) : BaseWeaponAI(gun, bot) {}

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
    SniperRifle* Gun();
    void Aim();
    void ShootIdle();
    void ShootFight();

    SniperRifle* _rifle = nullptr;
    bool _checked = false;
};

}  // namespace Tolvern::Weapon
