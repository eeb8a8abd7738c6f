/*
 * Moves the camera along a chain of legs, each held as a start pose, an end pose, a duration and a
 * progress from 0 to 1. StartPresentAsync sets up the first leg through SetPresentPoints, switches
 * the component on and then waits frame by frame while Update does the moving. When the progress
 * reaches 1, Update calls NextLeg, which loads the following leg or ends the run. The end index
 * doubles as state: once it equals the point count, the leg in flight is the last.
 */
#include "ui/cameras/LevelPresenter.h"

#include <algorithm>
#include <string>

#include "core/Async/Async.h"
#include "core/Tween/TTween.h"
#include "engine/log/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/LevelController.h"
#include "ui/cameras/CameraFollow.h"

namespace Tolvern {

void LevelPresenter::Awake() {
    // The flag check keeps a fly-over that was started before Awake ran from being switched off
    // here.
    if (!_isPresenting) SetEnabled(false);  // inactive until a fly-over starts
}

engine::Transform* LevelPresenter::Camera() const {
    if (_cameraTransform) return _cameraTransform;
    return _cameraFollow ? _cameraFollow->transform() : nullptr;
}

void LevelPresenter::AimAtFollowPose() {
    // The follow pose is read once, as the leg is set up, so later movement of the follow camera
    // doesn't shift the target. Without a follow camera the end equals the start and the camera
    // holds still.
    _endPosition = _cameraFollow ? _cameraFollow->GetCameraFollowPosition() : _startPosition;
    _endRotation = _cameraFollow ? _cameraFollow->GetCameraFollowRotation() : _startRotation;
    _currentDuration = kPresentSeconds;
    _changeShadowDistance = true;
    _endIndex = _pointsCount;
}

void LevelPresenter::SetPresentPoints(const std::vector<LevelPresentPoint>& points) {
    _currentPresentPoints = points;
    _pointsCount = static_cast<int>(points.size());
    _startIndex = 0;
    _endIndex = 1;
    engine::Transform* camera = Camera();
    if (_pointsCount >= 1) {
        _startPosition = points[0].Position();
        _startRotation = points[0].Rotation();
        if (camera) {
            camera->SetPosition(_startPosition);
            camera->SetRotation(_startRotation);
        }
    } else if (camera) {
        _startPosition = camera->position();
        _startRotation = camera->rotation();
    }
    if (_pointsCount < 2) {
        engine::Debug::LogWarning("LevelPresenter: the level has " + std::to_string(_pointsCount) +
                                  " present points; the camera flies straight to the player");
        AimAtFollowPose();
        return;
    }
    _endPosition = points[1].Position();
    _endRotation = points[1].Rotation();
    _currentDuration = points[1].MoveDuration();
    _changeShadowDistance = false;
}

engine::Task<> LevelPresenter::StartPresentAsync() {
    engine::Debug::Log("StartPresent");
    Level* level = LevelController::CurrentLevel();
    SetPresentPoints(level ? level->PresentPoints() : std::vector<LevelPresentPoint>{});
    _isPresenting = true;
    ++_presentCount;
    SetEnabled(true);
    _time = 0;
    _defaultShadowDistance = _cameraFollow ? _cameraFollow->DefaultShadowDistance() : 52;
    engine::QualitySettings::shadowDistance = _shadowDistance;
    // The presenter may be gone while it waits (its scene unloaded).
    engine::Handle<LevelPresenter> self(this);
    while (self && self->_isPresenting) co_await Common::Async::WaitFrame();
}

void LevelPresenter::Update() {
    if (!_isPresenting) return;
    const float dt = engine::Time::deltaTime();
    // A leg of zero or negative duration completes in one frame instead of dividing by zero. Time
    // left over at the end of a leg is dropped, not carried into the next.
    _time = _currentDuration > 0 ? std::min(_time + dt / _currentDuration, 1.0f) : 1.0f;
    const float eased = TavrinTween::TTween::InOutSine(_time);
    const float e = std::clamp(eased, 0.0f, 1.0f);
    if (engine::Transform* camera = Camera()) {
        camera->SetPosition(_startPosition + (_endPosition - _startPosition) * e);
        camera->SetRotation(engine::Quaternion::Lerp(_startRotation, _endRotation, eased));
    }
    // Follows the linear progress, not the eased one: from 80 to 52, halfway gives 66. It has to
    // run before NextLeg, because the frame at progress 1 is the one that lands on the default
    // distance.
    if (_changeShadowDistance)
        engine::QualitySettings::shadowDistance = _shadowDistance + (_defaultShadowDistance - _shadowDistance) * _time;
    if (_time >= 1) {
        _time = 0;
        NextLeg();
    }
}

void LevelPresenter::NextLeg() {
    // With three points the legs are 0 to 1, 1 to 2, then 2 to the follow pose with the end index
    // at 3, so the third call ends the run.
    if (_endIndex >= _pointsCount) {
        EndPresent();
        return;
    }
    ++_startIndex;
    _startPosition = _currentPresentPoints[static_cast<size_t>(_startIndex)].Position();
    _startRotation = _currentPresentPoints[static_cast<size_t>(_startIndex)].Rotation();
    if (_endIndex + 1 == _pointsCount) {
        AimAtFollowPose();
        return;
    }
    ++_endIndex;
    _endPosition = _currentPresentPoints[static_cast<size_t>(_endIndex)].Position();
    _endRotation = _currentPresentPoints[static_cast<size_t>(_endIndex)].Rotation();
    _currentDuration = _currentPresentPoints[static_cast<size_t>(_endIndex)].MoveDuration();
}

void LevelPresenter::EndPresent() {
    _isPresenting = false;
    _changeShadowDistance = false;
    SetEnabled(false);
    // Invoked last, so listeners find the presenter already idle and nothing here overwrites what
    // they change.
    _onPresentDone.Invoke();
}

}  // namespace Tolvern
