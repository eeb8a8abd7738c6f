/*
 * Moves a token through a drop in two phases, an arc and then a dip. StartDrop records the path
 * and UpdateDrop, called once a frame, advances it. Both phases share one progress value running
 * from 0 to 1, which is reset between them, and the flags tell the caller which phase is running
 * or that the drop is over.
 */
#include "match/RBTokenDrop.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

using TavrinTween::TTween;

namespace {
// A phase's progress after one frame; a phase of no length ends at once.
float Advance(float t, float duration) {
    // Written as a negation so that NaN ends the phase too. Otherwise a 0.1 s frame of a 0.8 s
    // phase adds 0.125.
    if (!(duration > 0)) return 1;
    return std::min(t + engine::Time::deltaTime() / duration, 1.0f);
}
}  // namespace

// Enabling cancels a drop in progress and hides the mesh at zero scale, so StartDrop has to come
// after the object is switched on.
void RBTokenDrop::OnEnable() {
    if (_tokenMeshTransform) _tokenMeshTransform->SetLocalScale(engine::Vector3::zero);
    _isDrop = _isSpring = _isDropDone = false;
}

void RBTokenDrop::StartDrop(engine::Vector3 start, engine::Vector3 end, float maxHeight) {
    _startPosition = start;
    _endPosition = end;
    _maxHight = maxHeight;
    _time = 0;
    // A flight of 0.8 s gives a dip of 0.2 s; a flight of no length gives a dip of none, and the
    // whole drop then finishes in one UpdateDrop.
    _springDuration = _dropDuration * 0.25f;
    _isDrop = true;
}

void RBTokenDrop::UpdateDrop() {
    engine::Transform* root = _transform ? _transform : transform();
    if (_isDrop) {
        _time = Advance(_time, _dropDuration);
        if (_tokenMeshTransform && _tokenMeshTransform->localScale() != engine::Vector3::one)
            _tokenMeshTransform->SetLocalScale(engine::Vector3::one *
                                               std::clamp(TTween::OutSine(_time * _scaleSpeed), 0.0f, 1.0f));
        const float base = _startPosition.y + (_endPosition.y - _startPosition.y) * _time;
        // The lift is measured from the sloping base line, so the peak hits the maximum height
        // whatever the two ends are. From 1 down to 0 with a maximum of 4, the base halfway is 0.5
        // and the lift 3.5.
        const float lift = std::clamp(TTween::JumpLinear(_time), 0.0f, 1.0f) * (_maxHight - base);
        root->SetPosition({_startPosition.x + (_endPosition.x - _startPosition.x) * _time, base + lift,
                           _startPosition.z + (_endPosition.z - _startPosition.z) * _time});
        if (_time >= 1) {
            _isDrop = false;
            _isSpring = true;
            _time = 0;
            _startSpringPosition = root->position();
            // The dip goes down from the spot actually reached and back to it, so the token rests
            // where it landed.
            _endSpringPosition = _startSpringPosition - engine::Vector3(0, _springAmount, 0);
        }
    }
    if (_isSpring) {
        _time = Advance(_time, _springDuration);
        root->SetPosition(_startSpringPosition + (_endSpringPosition - _startSpringPosition) *
                                                     std::clamp(TTween::JumpLinear(_time), 0.0f, 1.0f));
        if (_time >= 1) {
            _isSpring = false;
            _isDropDone = true;
        }
    }
}

}  // namespace Tolvern
