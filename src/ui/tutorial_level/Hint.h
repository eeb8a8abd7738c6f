#pragma once
// A world-space prompt of the tutorial level: it always faces the level camera and scales in
// when switched on and out when switched off, in 0.25 s of real time whatever the time scale.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class Hint : public engine::Behaviour {
public:
    static constexpr float kScaleSpeed = 4;  // per real second

    // The level camera; taken from the camera holder when created, unless the scene set one.
    engine::Transform* _cameraTransform = nullptr;

    // On starts growing and stops shrinking; off the reverse.
    void Enable(bool on);
    // The last switch: on or off.
    bool IsEnabled() const { return _on; }
    bool IsGrowing() const { return _scaleOne; }
    bool IsShrinking() const { return _scaleZero; }
    // 0 hidden .. 1 fully shown (before easing).
    float Shown() const { return _scale; }
    engine::Vector3 TargetRotation() const { return _targetRotation; }

    void Awake() override;
    void Update() override;

private:
    float _scale = 0;
    bool _scaleOne = false;
    bool _scaleZero = false;
    bool _on = false;
    engine::Vector3 _targetRotation;
};

}  // namespace Tolvern
