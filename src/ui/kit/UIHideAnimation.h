#pragma once
// A panel that slides in from an offset position: StartHide puts it at home + direction x
// distance and plays the slide home (a quarter second, back-out overshoot) on the runner.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "ui/kit/AnimationKinds.h"

namespace engine {
class RectTransform;
}

namespace Tolvern {

enum class DirectionMove { Up = 0, Down = 1, Right = 2, Left = 3 };

class UIHideAnimation : public engine::Behaviour {
public:
    DirectionMove _hideDirection = DirectionMove::Up;
    float _distanceToMove = 0;
    std::unique_ptr<RectTransformAnimation> _moveAnimation;
    engine::RectTransform* _rectTransform = nullptr;
    engine::Vector3 _startPosition{0, 0, 0};
    engine::Vector3 _targetPosition{0, 0, 0};

    void SetDefaultPositionShow();
    void StartHide();

    void Awake() override { Initialize(); }
    void OnDestroy() override;

private:
    // Once the rectangle is known, nothing more.
    void Initialize();
};

}  // namespace Tolvern
