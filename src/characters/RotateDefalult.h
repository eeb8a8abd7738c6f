#pragma once
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

// Keeps its object upright in the world whatever its parents do.
class RotateDefalult : public engine::Behaviour {
public:
    void Update() override { transform()->SetRotation(engine::Quaternion::identity); }
};

// Template markers without behaviour.
class CharacterHitCollider : public engine::Behaviour {};
class CharacterSpeed : public engine::Behaviour {};

}  // namespace Tolvern
