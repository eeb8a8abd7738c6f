#pragma once

namespace Tolvern::Weapon {

// A projectile that paints a circle of its own size where it lands.
class IRadius {
public:
    virtual ~IRadius() = default;
    virtual float Radius() = 0;
};

}  // namespace Tolvern::Weapon
