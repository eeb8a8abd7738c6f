#pragma once
#include "characters/IDamageable.h"
#include "characters/IHealth.h"
#include "engine/events/Event.h"

namespace Tolvern {

class ICharacter;

class IAliveCharacter : public virtual IDamageable {
public:
    using IDamageable::DoDamage;

    virtual bool IsAlive() = 0;
    virtual IHealth* Health() = 0;
    // The character has died: credit the kill and raise the death events.
    virtual void CharacterKilled() = 0;
    virtual void EnableDamage() = 0;
    virtual void DisableDamage() = 0;
    // Damage without an attacker (poison zone, scripted damage).
    virtual void DoDamage(float damage) = 0;
    // Raised once per death.
    virtual engine::Event<ICharacter*>& OnDead() = 0;
};

}  // namespace Tolvern
