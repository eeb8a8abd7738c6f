/*
 * Flies a token into a collector that may be moving. Pick fixes the start point and the flight's
 * length, and UpdatePick advances the progress, placing and shrinking the token until the done
 * flag is set. UpdatePick uses the collector without a check, so IsTargetValid has to be asked
 * before it.
 */
#include "match/RBTokenPicker.h"

#include <algorithm>

#include "characters/ITargetable.h"
#include "core/Tween/TTween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

using TavrinTween::TTween;

void RBTokenPicker::Pick(ITargetable* target) {
    _pickTarget = target;
    auto* object = dynamic_cast<engine::Object*>(target);
    _pickTargetIsObject = object != nullptr;
    _pickTargetObject = object;
    const float d = target ? engine::Vector3::Distance(Token()->position(), target->GetTargetPosition()) : 0;
    // With a maximum distance of 5, a collector 2 away gives 0.4, which turns a 0.4 s flight into
    // 0.16 s; beyond 5 the factor stays 1.
    _speedFactor = _maxDistance > 0 ? std::min(d, _maxDistance) / _maxDistance : 0;
    _startPosition = Token()->position();
    _isPickDone = false;
    _time = 0;
}

bool RBTokenPicker::IsTargetValid() const {
    if (!_pickTarget) return false;
    // The handle empties when the object is destroyed, while the raw pointer would dangle, so this
    // comes before the call through it. The flag is needed because a collector that is no scene
    // object has an empty handle from the start.
    if (_pickTargetIsObject && !_pickTargetObject) return false;
    return _pickTarget->CanBeTargetForTeam(::Tolvern::Team::Neutral);
}

void RBTokenPicker::UpdatePick() {
    // A frame without time moves nothing; a collector at no distance is reached at once.
    const float dt = engine::Time::deltaTime();
    if (dt > 0) {
        const float length = _pickDuration * _speedFactor;
        _time = length > 0 ? std::min(_time + dt / length, 1.0f) : 1.0f;
    }
    const engine::Vector3 at = _pickTarget->GetTargetPosition();
    // Blending from the fixed start to the collector's present position makes the token arrive at
    // progress 1 however the collector moved.
    Token()->SetPosition(_startPosition + (at - _startPosition) * std::clamp(TTween::InSine(_time), 0.0f, 1.0f));
    if (_tokenMeshTransform)
        _tokenMeshTransform->SetLocalScale(engine::Vector3::one *
                                           (1 - 0.75f * std::clamp(TTween::InQuart(_time), 0.0f, 1.0f)));
    if (_time >= 1) _isPickDone = true;
}

// The token stays where the flight stopped; the target and the done flag also stay until the next
// Pick.
void RBTokenPicker::StopPick() {
    if (_tokenMeshTransform) _tokenMeshTransform->SetLocalScale(engine::Vector3::one);
    _time = 0;
}

}  // namespace Tolvern
