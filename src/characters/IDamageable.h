#pragma once

namespace Tolvern {

class ICharacter;

// Takes damage from an attacker: characters, paintables, towers, turrets, royal-battle boxes.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    // `attacker` may be null (no known attacker).
    virtual void DoDamage(ICharacter* attacker, float damage) = 0;
};

}  // namespace Tolvern
