#pragma once
// Decorative movers of world objects: a shader clock on a shared material and a roller that a
// steady torque keeps turning within its limits.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace Tolvern {

// Writes the seconds since the object was created or last enabled into a float of its
// renderer's shared material, so every object drawn with that material moves with it.
class BackgroundTimer : public engine::Behaviour {
public:
    std::string _timeProp = "_MyTime";

protected:
    void OnEnable() override;
    void Update() override;

private:
    double _since = 0;
    int _propId = -1;
};

// Spins its body about its own x axis with a steady torque; its x angle is held within
// [_minRotation, _maxRotation] degrees.
class ValikRotator : public engine::Behaviour {
public:
    float _minRotation = -30;
    float _maxRotation = 30;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Rigidbody* _body = nullptr;
};

}  // namespace Tolvern
