/*
 * Steps a countdown by the frame's time; a counter at exactly 0 has not elapsed.
 */
#include "core/Async/Countdowner.h"

#include "engine/time/Time.h"

namespace Common {

bool Countdowner::Countdown() {
    _counter -= engine::Time::deltaTime();
    if (_counter < 0) {
        _counter = _initialValue;
        OnCountdown.Raise();
        return true;
    }
    return false;
}

}  // namespace Common
