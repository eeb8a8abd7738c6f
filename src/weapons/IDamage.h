#pragma once

namespace Tolvern::Weapon {

// Something that carries a hit's damage: projectiles and paint units.
class IDamage {
public:
    virtual ~IDamage() = default;
    virtual float Damage() = 0;
};

}  // namespace Tolvern::Weapon
