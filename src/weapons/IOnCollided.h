#pragma once

namespace engine {
class Collider;
}

namespace Tolvern::Weapon {

// A receiver of a contact found by a trigger or a ray-cast check.
class IOnCollided {
public:
    virtual ~IOnCollided() = default;
    virtual void OnCollided(engine::Collider* collider) = 0;
};

}  // namespace Tolvern::Weapon
