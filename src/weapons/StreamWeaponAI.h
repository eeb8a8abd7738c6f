#pragma once
// The bots' hold-to-fire AIs: constant fire in a fight, random firing and pause phases while
// running, acting on the bot's current gun at each call.
#include "core/Async/Countdowner.h"
#include "weapons/IWeaponAI.h"

namespace Tolvern {
class ICharacterAI;
}

namespace Tolvern::Weapon {

class AutoGunAI : public IWeaponAI {
public:
    explicit AutoGunAI(ICharacterAI* bot) : _bot(bot) {}

    void BotStartRun() override;
    void BotStartJump() override;
    void BotStartFight() override;
    void BotStopFight() override;
    void BotStartUnderSwim() override;
    void BotStartHeal() override;
    void BotDead() override;
    void BotSpawned() override;
    void UpdateAI() override;

    bool IsShootConstantly() const { return _isShootConstantly; }
    // 1 in the firing phase, 0 in the pause phase, -1 with no phase running.
    int Phase() const;

protected:
    virtual float _aimWobbleRange() const;

private:
    using Mode = void (AutoGunAI::*)();
    void StartShoot();
    void StopShoot();
    void SetAimError(float offset);
    void StartShootNonConstantly();
    void EnterShootPhase();
    void EnterPausePhase();
    void NonConstantlyShoot();
    void NonConstantlyNotShoot();

    ICharacterAI* _bot;
    bool _isShootConstantly = false;
    float _aimWobbleFrequency = 1;
    Mode _currentShootMode = nullptr;
    Common::Countdowner _aimWobbleUpdate{0};
    Common::Countdowner _shootUpdate{0};
};

// The tommy gun's: a smaller aim wobble, nothing else differs.
class TommyGunAI : public AutoGunAI {
public:
    using AutoGunAI::AutoGunAI;

protected:
    float _aimWobbleRange() const override;
};

}  // namespace Tolvern::Weapon
