/*
 * Polls for a target on a timer and hands the answer to the turret. Init binds the turret and its
 * transform, Update waits out the rate, and Detect runs the query and switches following.
 */
#include "match/TurretTargetDetector.h"

#include "characters/ITargetable.h"
#include "characters/TargetProvider.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/Turret.h"

namespace Tolvern {

void TurretTargetDetector::Init(Turret* turret) {
    _turret = turret;
    _transform = transform();
    _detectTime = engine::Time::time() + _targetDetectRate;
}

void TurretTargetDetector::Update() {
    if (_turret == nullptr) return;
    const float now = engine::Time::time();
    if (now < _detectTime) return;
    // Counted from this frame rather than from the missed due time, so a long frame costs one
    // query and no burst.
    _detectTime = now + _targetDetectRate;
    Detect();
}

void TurretTargetDetector::Detect() {
    if (_turret == nullptr) return;
    ITargetProvider* provider = TargetProvider::Current();
    // The turret aims along its negative right axis.
    _target = provider ? provider->TryGetCharacterTargetForTurret(_transform->position(), _targetDetectDistance,
                                                                  _turret->Team(), -_transform->right(), _detectDot)
                       : nullptr;
    if (_target != nullptr && _turret->IsActive())
        _turret->ActivateTurretFollow();
    else
        _turret->DeactivateTurretFollow();
}

float TurretTargetDetector::TargetNearAmount() const {
    // The distance check also keeps the division below away from zero.
    if (_target == nullptr || _transform == nullptr || _targetDetectDistance <= 0) return 1;
    const float distance = engine::Vector3::Distance(_transform->position(), _target->GetTargetPosition());
    // With a detect distance of 20, a target 10 away gives 0.6 and one 20 away gives 1.2, so the
    // result is not capped at 1.
    return distance / _targetDetectDistance * 1.2f;
}

}  // namespace Tolvern
