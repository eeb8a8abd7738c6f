#pragma once
#include "characters/TargetHandle.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class ITargetable;
class Turret;

// Asks the match's target provider for an enemy in front of the turret at a fixed rate and
// switches the turret's following and shooting on or off by the answer.
class TurretTargetDetector : public engine::Behaviour {
public:
    // --- template values (distance and dot come from the turret point)
    float _targetDetectRate = 0.5f;
    float _targetDetectDistance = 20;
    float _detectDot = -1;

    // First query one rate from now.
    void Init(Turret* turret);
    ITargetable* Target() const { return _target; }
    bool IsTargetDetected() const { return _target != nullptr; }
    void SetDetectDistance(float distance) { _targetDetectDistance = distance; }
    void SetDetectDot(float dot) { _detectDot = dot; }
    // 0 at the turret, 1 at five sixths of the detect distance.
    float TargetNearAmount() const;
    // One query now, whatever the schedule.
    void Detect();

    void Update() override;

private:
    TargetHandle _target;  // weak: a destroyed target reads null
    engine::Transform* _transform = nullptr;
    Turret* _turret = nullptr;
    float _detectTime = 0;
};

}  // namespace Tolvern
