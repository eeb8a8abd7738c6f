#pragma once
#include "weapons/BaseWeaponAI.h"
#include "weapons/IWeaponAI.h"

namespace Tolvern::Weapon {

// A bot's rifle of the automatic sniper type, of whichever rifle class its template gives it.
// It keeps the sniper's rhythm (1 s pause after a shot while running, 0.1 s in a fight, a
// drawn charge once recharged, a new aim error at every fight shot) and drives the gun through
// the drag operations every gun has: the first aim tick of a charge starts a drag
// (OnStartDrag), every aim tick drags (OnDrag), the shot releases it (OnStopDrag). A salvo
// rifle thus aims and fires its salvo at the release; a hold-to-fire rifle fires from the first
// aim tick until the release.
class AutomaticSniperRifleAI : public BaseWeaponAI, public IWeaponAI {
public:
    static constexpr float kIdlePause = 1;
    static constexpr float kFightPause = 0.1f;

    AutomaticSniperRifleAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun) : BaseWeaponAI(gun, bot) {}

    void BotStartRun() override { BaseWeaponAI::BotStartRun(); }
    void BotStartJump() override;
    void BotStartFight() override { BaseWeaponAI::BotStartFight(); }
    void BotStopFight() override { BaseWeaponAI::BotStopFight(); }
    void BotStartUnderSwim() override { BotStartJump(); }
    void BotStartHeal() override { BotStartJump(); }
    void BotDead() override;
    void BotSpawned() override { BaseWeaponAI::BotSpawned(); }
    void UpdateAI() override;

    float ChargeDuration() const { return _chargeDuration; }
    float WaitDuration() const { return _waitDuration; }
    bool Dragging() const { return _dragging; }

protected:
    void UpdateIdleChargeTime() override;
    void UpdateFightChargeTime() override;

private:
    void Aim();
    void Release();
    void ShootIdle();
    void ShootFight();

    bool _dragging = false;
};

}  // namespace Tolvern::Weapon
