#pragma once
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "ui/IOnValueChanged.h"

namespace Tolvern {

// A value eased between 0 and 1 over `_duration`; runs only while easing (it enables itself
// to start and disables itself at the bound).
class Value01PingPong : public engine::Behaviour {
public:
    float _duration = 0.1f;
    std::vector<IOnValueChanged*> _listeners;
    engine::SceneEvent<float> OnValueChanged;

    void SmoothScaleToZero();
    void SmoothScaleToOne();
    // Value 1 at once, no easing; listeners told.
    void SetDefaultScale();
    float Value() const { return _value; }

    void Update() override;

private:
    void Tell();
    float _value = 1;
    float _step = 0;  // direction of the easing, 0 when none
};

}  // namespace Tolvern
