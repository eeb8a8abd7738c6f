#pragma once
// The pop-in of a mode button each time it is shown: after a delay it eases from a squashed
// scale to its own with an overshoot, and takes taps only once it is done.
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Tolvern {

class ModeButtonAnimator : public engine::Behaviour {
public:
    engine::Button* _button = nullptr;
    engine::RectTransform* _rect = nullptr;
    float _delay = 0;
    float _animationSpeed = 4;
    engine::SceneEvent<> _onAnimationDone;
    engine::Vector3 _startScale{1.15f, 0.85f, 1};
    engine::Vector3 _endScale{1, 1, 1};

    bool IsRunning() const { return _running; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float _time = 0;
    bool _running = false;
};

}  // namespace Tolvern
