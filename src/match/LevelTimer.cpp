#include "match/LevelTimer.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace Tolvern {

void LevelTimer::SetDuration() {
    _duration = kDefaultDuration;
    _timeInSeconds = static_cast<int>(kDefaultDuration);
    _timer = kDefaultDuration;
}

void LevelTimer::SetDuration(float seconds) {
    _duration = _timer = seconds;
    _timeInSeconds = static_cast<int>(seconds);
}

void LevelTimer::SetTime(std::int64_t milliseconds) {
    _timer = static_cast<float>(milliseconds) / 1000.0f;
    OnSecondsUpdated.Raise(static_cast<int>(_timer));
    _onSecondsUpdated.Invoke(_timer);
}

void LevelTimer::StartTimer() {
    _isEnable = true;
    OnSecondsUpdated.Raise(_timeInSeconds);
}

void LevelTimer::Update() {
    if (!_isEnable) return;
    _timer = std::max(_timer - engine::Time::deltaTime(), 0.0f);
    OnSecondsUpdated.Raise(static_cast<int>(_timer));
    _onSecondsUpdated.Invoke(_timer);
    // Evaluated after the seconds events on purpose: a handler that stopped the timer there
    // still gets the end events this frame.
    _isEnable = _isEnable && _timer > 0;
    if (!_isEnable) {
        OnTimerEnd.Raise();
        _onTimerEnd.Invoke();
    }
}

}  // namespace Tolvern
