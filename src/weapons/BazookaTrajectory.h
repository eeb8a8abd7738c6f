#pragma once
// Two stand-alone scene markers of the trajectory geometry: an arc line between two scene
// objects, and a ground marker ahead of a character kept inside the main camera's view.
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class LineRenderer;
}  // namespace engine

namespace Tolvern::Weapon {

class BazookaTrajectory : public engine::Behaviour {
public:
    // --- scene values
    engine::LineRenderer* _line = nullptr;
    engine::Transform* _startTransform = nullptr;
    engine::Transform* _endTransform = nullptr;
    int _pointsCount = 10;  // at least 2
    float _heightOffset = 1;
    bool _enable = true;

    // The arc: with c the horizontal distance, h the height difference and
    // f = c / 2 + _heightOffset (h >= 0) or c / 2 - _heightOffset (h < 0), the height above the
    // start at s along is m s^2 - 2fm s with m = h / (c^2 - 2fc).
    void UpdateLine();
    float GetHeightOfLine(float height, float distance, float time) const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Vector3> _points;
    float _step = 0;
};

class CircleHeigth : public engine::Behaviour {
public:
    // --- scene values
    int _layerMask = ~0;
    engine::Transform* _playerTransform = nullptr;
    float _distance = 5;

    float leftLimitation = 0, rightLimitation = 0, upLimitation = 0, downLimitation = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::RaycastHit _hit;
    float _objectBound = 0;
    engine::Camera* _camera = nullptr;
    engine::Transform* _cameraTransform = nullptr;
};

}  // namespace Tolvern::Weapon
