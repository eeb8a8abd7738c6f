#pragma once
// A small countdown in whole seconds, stepped once per second of scaled game time. Its
// operations are reached through scene events.
#include "engine/scene/Behaviour.h"

namespace Tolvern::Saves {

class Timer : public engine::MonoBehaviour {
public:
    // Starting again restarts the countdown (one step per second, never two).
    void TimerStart(int seconds);
    void TimerStart() { TimerStart(60); }
    void TimerFinished();
    int GetTimeToTimerFinish() const { return _timerEndInSeconds; }
    bool IsTimerActive() const { return _timerEndInSeconds > 0; }
    void ResetTimer() { _timerEndInSeconds = 0; }

    int _timerEndInSeconds = 0;
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;

private:
    void OneSecondStep();
};

}  // namespace Tolvern::Saves
