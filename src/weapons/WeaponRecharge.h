#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Weapon {

// A gun's shot cooldown: a shot starts it, the holder ticks it every frame.
class WeaponRecharge : public engine::Behaviour {
public:
    float _rechargeDuration = 1;  // template
    engine::Event<> OnRecharged;
    // 0 right after a shot, 1 when recharged.
    engine::Event<float> OnChargeChanged;
    float _rechargeTimer = 0;
    // False until the holster or the gun's owner set-up resets it.
    bool IsRecharged = false;

    virtual void SetWeaponType(WeaponType) {}
    virtual void OnShoot();
    // Recharged at once, without OnRecharged.
    virtual void ToDefault();
    // The per-frame tick while recharging.
    void TryRechrge();

protected:
    virtual void OnRecharging() {}
    virtual void Recharge();
};

}  // namespace Tolvern::Weapon
