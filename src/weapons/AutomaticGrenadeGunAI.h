#pragma once
// A bot's automatic grenade gun: the stream AIs' fire pattern (constant fire in a fight with a
// wobbling aim error, random firing and pause phases while running) aimed by distance like the
// grenade gun's AI: running, toward a drawn distance in the gun's range; fighting, toward the
// enemy's distance plus a drawn offset. Firing, stopping, activation and deactivation go to the
// bot's current gun. A gun that is not an automatic grenade gun is refused with one error when
// the AI is made: the bot still fires it but aims nothing.
#include "core/Async/Countdowner.h"
#include "weapons/IWeaponAI.h"

namespace Tolvern {
class ICharacterAI;
}

namespace Tolvern::Weapon {

class AutomaticGrenadeGun;
class Weapon;

class AutomaticGrenadeGunAI : public IWeaponAI {
public:
    AutomaticGrenadeGunAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun);

    void BotStartRun() override;
    void BotStartJump() override;
    void BotStartFight() override;
    void BotStopFight() override;
    void BotStartUnderSwim() override { BotStartJump(); }
    void BotStartHeal() override { BotStartJump(); }
    void BotDead() override;
    void BotSpawned() override;
    void UpdateAI() override;

    bool IsShootConstantly() const { return _isShootConstantly; }
    // 1 in the firing phase, 0 in the pause phase, -1 with no phase running.
    int Phase() const;
    float CurrentDistance() const { return _currentDistance; }
    float TargetAimDistance() const { return _targetAimDistance; }
    float DistanceOffset() const { return _distanceOffset; }

    void AimIdle();
    void AimFight();

private:
    using Mode = void (AutomaticGrenadeGunAI::*)();
    void StartShoot();
    void StopShoot();
    void SetAimError(float offset);
    void UpdateIdleChargeTime();
    void EnterShootPhase();
    void EnterPausePhase();
    void NonConstantlyShoot();
    void NonConstantlyNotShoot();
    void Approach(float goal);

    float _currentDistance = 0;
    float _targetAimDistance = 0;
    float _distanceOffset = 0;
    float _aimSpeed = 0;
    ICharacterAI* _bot;
    AutomaticGrenadeGun* _gun;
    bool _isShootConstantly = false;
    float _aimWobbleFrequency = 1;
    Mode _currentShootMode = nullptr;
    Common::Countdowner _aimWobbleUpdate{0};
    Common::Countdowner _shootUpdate{0};
};

}  // namespace Tolvern::Weapon
