#pragma once

namespace Tolvern::Weapon {

// A bot's per-gun behaviour, driven by the bot state machine.
class IWeaponAI {
public:
    virtual ~IWeaponAI() = default;
    virtual void BotStartRun() = 0;
    virtual void BotStartJump() = 0;
    virtual void BotStartFight() = 0;
    virtual void BotStopFight() = 0;
    virtual void BotStartUnderSwim() = 0;
    virtual void BotStartHeal() = 0;
    virtual void BotDead() = 0;
    virtual void BotSpawned() = 0;
    // Once per state-machine tick while the gun is activated.
    virtual void UpdateAI() = 0;
};

}  // namespace Tolvern::Weapon
