#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "weapons/WeaponProps.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class PaintableObject;

// Paints fixed spots of a paintable in the first team's colour once, before its first frame.
class PaintByPos : public engine::Behaviour {
public:
    // --- scene values (all required)
    PaintableObject* _paintable = nullptr;
    Weapon::WeaponProps _paintSet;
    std::vector<engine::Transform*> _positions;

    static constexpr float kRadius = 4;

protected:
    void Start() override;
};

}  // namespace Tolvern
