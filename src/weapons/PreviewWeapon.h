#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern::Weapon {

// A gun model shown on a menu or result-screen character; its grips are the hands' targets.
class PreviewWeapon : public engine::Behaviour {
public:
    engine::Transform* _left = nullptr;
    engine::Transform* _right = nullptr;

    engine::Transform* Left() const { return _left; }
    engine::Transform* Right() const { return _right; }
};

}  // namespace Tolvern::Weapon
