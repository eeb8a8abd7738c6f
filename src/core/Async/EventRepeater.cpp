#include "core/Async/EventRepeater.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Common {

void EventRepeater::OnEnable() {
    _eventTimer = _eventFrequency - _startDelay;
}

void EventRepeater::Update() {
    _eventTimer += engine::Time::deltaTime();
    // A period of 0 (or less) is outside the design and raises nothing.
    if (!(_eventFrequency > 0) || _eventTimer < _eventFrequency) return;
    // The catch-up count is not limited to a byte: every elapsed period is raised.
    int64_t n = engine::ToInt64(std::floor(static_cast<double>(_eventTimer / _eventFrequency)));
    for (int64_t i = 0; i < n; ++i) OnEvent.Raise();
    _eventTimer = std::fmod(_eventTimer, _eventFrequency);
}

void EventRepeater::OnValidate() {
    _eventsPerSec = 1 / _eventFrequency;
    _startDelay = std::clamp(_startDelay, 0.0f, _eventFrequency);
}

}  // namespace Common
