#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {
class SoundHolder;
}

namespace Tolvern::Weapon {

enum class ExplodeSize { Big = 0, Small = 1 };

// Feedback of an explosion the player can see: a camera shake of the blast's size and the
// explosion sound. Reached through the projectile's explosion event that the scene binds.
class ExplodeFX : public engine::Behaviour {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;  // template values
    ExplodeSize _explodeSize = ExplodeSize::Big;

    // Off screen nothing happens.
    void Explode(engine::Vector3 position);
};

}  // namespace Tolvern::Weapon
