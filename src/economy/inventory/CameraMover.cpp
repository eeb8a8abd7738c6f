/*
 * Eases the camera's local position from one stored pose to the other. A move call only sets the
 * endpoints and resets the progress; Update does the motion and clears the flag on arrival.
 */
#include "economy/inventory/CameraMover.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

using TavrinTween::TTween;

void CameraMover::Awake() {
    _transform = transform();
    _transform->SetLocalPosition(_defaultPosition);
}

void CameraMover::MoveToShop() {
    _time = 0;
    _startPos = _defaultPosition;
    _targetPos = _shopPosition;
    _isMove = true;
}

void CameraMover::MoveToDefault() {
    _time = 0;
    _startPos = _shopPosition;
    _targetPos = _defaultPosition;
    _isMove = true;
}

void CameraMover::Update() {
    if (!_isMove || !_transform) return;
    // Progress from 0 to 1, not seconds: a 0.1 s frame with a 0.5 s duration adds 0.2. A duration
    // of zero or less arrives at once.
    _time = _moveDuration > 0 ? std::min(_time + engine::Time::deltaTime() / _moveDuration, 1.0f) : 1.0f;
    const float e = engine::Mathf::Clamp01(TTween::InOutSine(_time));
    _transform->SetLocalPosition(_startPos + (_targetPos - _startPos) * e);
    if (_time >= 1) _isMove = false;
}

}  // namespace Tolvern
