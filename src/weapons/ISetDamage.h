/*
 * Accepts a damage value, which MachineBullet keeps as its full amount.
 */
#pragma once

namespace Tolvern::Weapon {

class ISetDamage {
public:
    virtual ~ISetDamage() = default;
    virtual void SetDamage(float damage) = 0;
};

}  // namespace Tolvern::Weapon
