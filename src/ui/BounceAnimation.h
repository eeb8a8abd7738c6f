#pragma once
#include "engine/math/Vector3.h"
#include "ui/AnimatedData.h"

namespace engine {
class Transform;
}

namespace Tolvern {

// A damped scale bounce of a transform around scale one.
class BounceAnimation : public AnimatedData {
public:
    explicit BounceAnimation(engine::Transform* transform) : _transform(transform) {}
    BounceAnimation* SetAmplitude(float amplitude) {
        _amplitude = amplitude;
        return this;
    }
    void Evaluate(float time) override;

private:
    engine::Transform* _transform;
    float _amplitude = 0;
    engine::Vector3 _amplitudeVector{0, 0, 0};
};

}  // namespace Tolvern
