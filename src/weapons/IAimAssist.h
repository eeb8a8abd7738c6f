#pragma once

namespace Tolvern {
class Player;
}

namespace Tolvern::Weapon {

class Weapon;

// Optional player aim assist on a gun.
class IAimAssist {
public:
    virtual ~IAimAssist() = default;
    // An assisted shot is under way.
    virtual bool IsAutoShoot() = 0;
    virtual void Setup(Player* player, Weapon* gun) = 0;
    // Bound to the fight button's click.
    virtual void TryShootNearest() = 0;
};

}  // namespace Tolvern::Weapon
