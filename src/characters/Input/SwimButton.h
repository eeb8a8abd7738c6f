#pragma once
// A swim button that tracks its finger by touch index: held from a touch that begins within
// its radius until that touch ends.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tolvern {

class SwimButton : public engine::Behaviour {
public:
    engine::GameObject* _hint = nullptr;

    void Awake() override;
    void Update() override;

    void EnableHint(bool enable);
    void EnableButton() {}
    void DisableButton() {}
    bool IsHold() const { return _isHold; }
    int HoldFinger() const { return _holdFinger; }

private:
    void ShowHint(bool show);

    engine::RectTransform* _parent = nullptr;
    engine::RectTransform* _rect = nullptr;
    engine::Camera* _camera = nullptr;
    float _radius = 0;
    int _holdFinger = 0;
    bool _isHold = false;
    bool _enableHint = false;
};

// Tracks the first screen touch that is not over the UI, in percent of the screen height.
class TouchController : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    bool IsTouch = false;
    bool IsHold = false;
    bool IsUnTouch = false;

    engine::Vector2 GetTouchPosition() const;
    engine::Vector2 GetPosition() const;
    engine::Vector3 GetWorldPosition(float zDistance) const;
    engine::Vector2 GetOffSet() const { return _offset; }
    void Reset();

private:
    engine::Camera* _camera = nullptr;
    engine::Vector2 _scale{1, 1};
    engine::Vector2 _startPosition, _previousPosition, _offset;
};

}  // namespace Tolvern
