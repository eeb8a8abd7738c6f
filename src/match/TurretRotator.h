#pragma once
#include "characters/IGetTargetPosition.h"
#include "characters/TargetHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class IGetTargetPosition;
class Turret;

// Raises and lowers a turret's head and turns the turret towards what it follows. Only a raised
// head may follow.
class TurretRotator : public engine::Behaviour {
public:
    static constexpr float kRaisedAngle = 0;
    static constexpr float kLoweredAngle = 50;
    // How fast the turn catches up with its goal, per second.
    static constexpr float kFollowSpeed = 15;

    // --- template values
    engine::Handle<engine::Transform> _upTransform;
    float _activateDuration = 0.5f;

    // Start a rise or a droop; each runs over the following frames.
    void Activate();
    void Deactivate();
    void ForceActivate();
    void ForceDeactivate();
    void ActivateFollow(IGetTargetPosition* target);
    void DeactivateFollow();
    void Pause(bool pause) { _isActiveFollow = !pause; }
    void Init(Turret*) {}

    bool IsRotatorActive() const { return _isRotatorActive; }
    bool IsFollowing() const { return _isActiveFollow && _target != nullptr; }
    IGetTargetPosition* Target() const { return _target; }
    bool IsActivating() const { return _isActivating; }
    bool IsDeactivating() const { return _isDeactivating; }
    // The head's current tilt in degrees, 0 up to 360.
    float HeadAngle() const;

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One step of a running rise or droop; false once it has ended.
    bool StepRotation(bool running, float endAngle);
    void Follow();

    WeakTarget<IGetTargetPosition> _target;  // weak: a destroyed target reads null
    engine::Transform* _transform = nullptr;
    bool _isActiveFollow = false;
    float _startAngle = 0;
    bool _isActivating = false;
    bool _isDeactivating = false;
    float _timer = 0;
    bool _isRotatorActive = false;
    // A rise or droop routine is in flight; it ends at the step that finds its run test false.
    bool _riseRunning = false;
    bool _droopRunning = false;
    // A routine takes its first step in the call that starts it and its next in the next frame.
    long long _riseStartFrame = -1;
    long long _droopStartFrame = -1;
};

}  // namespace Tolvern
