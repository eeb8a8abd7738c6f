/*
 * Splits a length in seconds into clock parts and steps the total down with a repeating call,
 * which is cancelled once the total is used up.
 */
#include "saves/Timer.h"

namespace Tolvern::Saves {

namespace {
constexpr const char* kStep = "OneSecondStep";
}

void Timer::TimerStart(int seconds) {
    _timerEndInSeconds = seconds;
    // 3725 seconds become 1, 2 and 5.
    _hours = seconds / 3600;
    _minutes = seconds / 60 % 60;
    _seconds = seconds % 60;
    CancelInvoke(kStep);
    InvokeRepeating(
        kStep, [this] { OneSecondStep(); }, 1.0f, 1.0f);
}

void Timer::OneSecondStep() {
    _timerEndInSeconds -= 1;
    _seconds -= 1;
    if (_seconds < 0 && _minutes > 0) {
        _minutes -= 1;
        _seconds = 59;
    }
    if (_timerEndInSeconds <= 0) TimerFinished();
}

void Timer::TimerFinished() {
    CancelInvoke(kStep);
    _timerEndInSeconds = 0;
}

}  // namespace Tolvern::Saves
