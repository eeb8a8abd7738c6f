#pragma once
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "match/Level.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class CameraFollow;

// The level intro: the camera flies through the level's present points in order, each leg
// eased in and out over the seconds of the point it ends at, and then in the last 3 s to the
// follow camera's own pose, so following takes over without a jump. During the flight the
// shadow distance is the intro's, eased back to the follow camera's over the last leg.
class LevelPresenter : public engine::Behaviour {
public:
    // The leg from the last point to the follow camera's pose.
    static constexpr float kPresentSeconds = 3;

    // --- scene values
    engine::Transform* _cameraTransform = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    float _shadowDistance = 80;
    engine::SceneEvent<> _onPresentDone;

    // Puts the camera on the first point and aims the first leg at the second. A level with
    // fewer than two points flies from where the camera is (or from its one point) straight to
    // the follow pose, with a warning.
    void SetPresentPoints(const std::vector<LevelPresentPoint>& points);
    // Runs the fly-over over the current level's points; completes after the frame in which
    // it ended.
    engine::Task<> StartPresentAsync();

    bool IsPresenting() const { return _isPresenting; }
    int PresentCount() const { return _presentCount; }
    const std::vector<LevelPresentPoint>& Points() const { return _currentPresentPoints; }
    int EndIndex() const { return _endIndex; }
    float CurrentDuration() const { return _currentDuration; }

protected:
    void Awake() override;
    void Update() override;

private:
    void NextLeg();
    void EndPresent();
    void AimAtFollowPose();
    engine::Transform* Camera() const;

    float _defaultShadowDistance = 52;
    std::vector<LevelPresentPoint> _currentPresentPoints;
    engine::Vector3 _startPosition{0, 0, 0}, _endPosition{0, 0, 0};
    engine::Quaternion _startRotation = engine::Quaternion::identity, _endRotation = engine::Quaternion::identity;
    int _startIndex = 0, _endIndex = 0, _pointsCount = 0;
    float _time = 0;
    float _currentDuration = 0;
    bool _changeShadowDistance = false;
    bool _isPresenting = false;
    int _presentCount = 0;
};

}  // namespace Tolvern
