#pragma once
#include "characters/IJarEvents.h"

namespace Tolvern {

// Health as a jar with a maximum.
class IHealth : public virtual IJarEvents {
public:
    virtual void Fill(float byAmount) = 0;
    virtual void Drain(float byAmount) = 0;
    // Sets health to a fraction of the maximum.
    virtual void SetCurrent01(float current) = 0;
    virtual void SetMaxHealth(int maxHealth) = 0;
    // Adds health, capped at the maximum.
    virtual void SetCurrentHealth(float addHealth) = 0;
    virtual float MaxHealth() = 0;
    // Current / maximum.
    virtual float Current01() = 0;
};

}  // namespace Tolvern
