#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

// A token's idle spin about its vertical axis, from a random heading each time it is dropped.
class RBBoxTokenRotator : public engine::Behaviour {
public:
    // --- template values
    engine::Transform* _transform = nullptr;
    float _rotateSpeed = 90;  // degrees per second
    bool _rotate = true;

    void Update() override;

protected:
    void OnEnable() override;
};

}  // namespace Tolvern
