#pragma once
// The track panel's focus button: it scrolls the content to the player's cup marker, hides
// while the marker is in view, and its arrow points to the side the marker lies on.
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Tolvern {

class ContentFocus : public engine::Behaviour {
public:
    engine::CanvasScaler* _canvasScaler = nullptr;
    engine::GameObject* _buttonImage = nullptr;
    engine::RectTransform* _arrowImage = nullptr;
    engine::RectTransform* _actualCupPanel = nullptr;
    engine::RectTransform* _content = nullptr;
    engine::ScrollRect* _scrollRect = nullptr;
    float _arrowAnimationSpeed = 4;

    float HalfOsCanvas() const;
    // The button's click.
    void SetPadding();
    bool IsMoving() const { return _isMoving; }
    int ArrowLookDirection() const { return _arrowLookDirection; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _startX = 0;
    float _targetX = 0;
    int _direction = 1;
    float _savedDecelerationRate = 0.135f;
    float _moveTime = 0;
    float _clickTime = 0;
    float _arrowTime = 0;
    int _arrowLookDirection = 60;
    int _arrowFrom = 60;
    bool _isArrowChangeSide = false;
    bool _isMoving = false;
    bool _isArrowClick = false;
};

}  // namespace Tolvern
