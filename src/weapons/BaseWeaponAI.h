#pragma once
#include <functional>

#include "weapons/IWeaponAI.h"

namespace Tolvern {
class ICharacterAI;
}

namespace Tolvern::Weapon {

class Weapon;

// The firing rhythm the charge-and-release AIs share: wait after a shot, then aim every tick
// and charge while the gun is recharged, then shoot. Idle and fight firing draw their own
// timings through the two hooks. Every tick adds one frame's duration, however many frames
// passed since the previous tick.
class BaseWeaponAI {
public:
    BaseWeaponAI(::Tolvern::Weapon::Weapon* gun, ICharacterAI* bot) : _gun(gun), _bot(bot) {}
    virtual ~BaseWeaponAI() = default;

    virtual void BotStartRun();
    virtual void BotStartJump();
    virtual void BotStartFight();
    virtual void BotStopFight();
    virtual void BotStartUnderSwim();
    virtual void BotStartHeal();
    virtual void BotSpawned();
    virtual void BotDead();

protected:
    virtual void UpdateIdleChargeTime() = 0;
    virtual void UpdateFightChargeTime() = 0;
    // One tick of the rhythm.
    void WaitRechargeAimShoot(const std::function<void()>& onAim, const std::function<void()>& onShot);
    void SetAimError(float offset);

    ::Tolvern::Weapon::Weapon* _gun;
    ICharacterAI* _bot;
    bool _isShootIdle = false;
    bool _isShootFight = false;
    float _chargeDuration = 0;
    float _waitDuration = 0;
    float _damageChargeTime = 0;
    bool _isWaiting = false;
    float _waitTime = 0;
};

// The framework's empty shapes; nothing makes them.
class WeaponAI {
public:
    virtual ~WeaponAI() = default;
    virtual void BotStartRun() {}
    virtual void BotStartJump() {}
    virtual void BotStartFight() {}
    virtual void BotStopFight() {}
    virtual void BotStartUnderSwim() {}
    virtual void BotStartHeal() {}
    virtual void BotDead() {}
    virtual void BotSpawned() {}
    virtual void UpdateAI() {}
};

class EmptyWeaponAI : public IWeaponAI {
public:
    void BotStartRun() override {}
    void BotStartJump() override {}
    void BotStartFight() override {}
    void BotStopFight() override {}
    void BotStartUnderSwim() override {}
    void BotStartHeal() override {}
    void BotDead() override {}
    void BotSpawned() override {}
    void UpdateAI() override {}
};

}  // namespace Tolvern::Weapon
