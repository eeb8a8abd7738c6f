#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

// A head that wobbles after the body moves or turns and settles again.
class WobbleHead : public engine::Behaviour {
public:
    engine::Transform* _transform = nullptr;
    engine::Vector3 lastPos{0, 0, 0};
    engine::Vector3 velocity{0, 0, 0};
    engine::Vector3 lastRot{0, 0, 0};
    engine::Vector3 angularVelocity{0, 0, 0};
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1;
    float Recovery = 1;
    float wobbleAmountX = 0;
    float wobbleAmountZ = 0;
    float wobbleAmountToAddX = 0;
    float wobbleAmountToAddZ = 0;
    float pulse = 0;
    float time = 0.5f;

    void Awake() override;
    void Update() override;
};

}  // namespace Tolvern
