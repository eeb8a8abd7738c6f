/*
 * Moves the barrel between its rest and recoil positions along a sine curve, with Update enabled
 * only from Recoil until the move ends.
 */
#include "match/TurretBarrel.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void TurretBarrel::Awake() {
    SetEnabled(false);
}

void TurretBarrel::Recoil() {
    _time = 0;
    SetEnabled(true);
}

void TurretBarrel::Update() {
    _time = _moveDuration > 0 ? std::min(_time + engine::Time::deltaTime() / _moveDuration, 1.0f) : 1.0f;
    const float k = std::clamp(TavrinTween::TTween::JumpSine(_time), 0.0f, 1.0f);
    transform()->SetLocalPosition(_defaultPos + (_shootPos - _defaultPos) * k);
    if (_time >= 1.0f) {
        // Disabled before the event, so a listener that calls Recoil again keeps Update running.
        SetEnabled(false);
        _onShotted.Invoke();
    }
}

}  // namespace Tolvern
