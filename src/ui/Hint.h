#pragma once
// A world-space hint of the tutorial: it scales in from nothing when enabled and back out when
// disabled, over `_duration` seconds of game time.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class Hint : public engine::Behaviour {
public:
    // --- scene values
    float _duration = 0.25f;
    engine::Vector3 _shownScale{1, 1, 1};

    void Enable(bool on);
    bool IsEnabled() const { return _isEnabled; }
    // 0 hidden .. 1 fully shown.
    float Shown() const { return _shown; }

    void Awake() override;
    void Update() override;

private:
    void Apply();
    bool _isEnabled = false;
    float _shown = 0;
};

}  // namespace Tolvern
