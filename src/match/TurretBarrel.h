#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The barrel's recoil: out to the shot position and back, then the recoil-end event.
class TurretBarrel : public engine::Behaviour {
public:
    // --- template values
    engine::Vector3 _defaultPos;
    engine::Vector3 _shootPos;
    float _moveDuration = 0.2f;
    engine::SceneEvent<> _onShotted;

    void Recoil();
    void Update() override;

protected:
    void Awake() override;

private:
    float _time = 1;
};

}  // namespace Tolvern
