#pragma once
// An interval timer its owner polls once per frame. It restarts before it reports, so a
// handler that calls Reset or ToZero decides the next period; the overshoot is dropped.
#include "engine/events/Event.h"

namespace Common {

class Countdowner {
public:
    explicit Countdowner(float timeSec) : _initialValue(timeSec) {}

    // Advances by one frame of scaled time; true in the frame the period elapsed.
    bool Countdown();
    void Reset(float timeSec) { _counter = _initialValue = timeSec; }
    void ToZero() { _counter = 0; }
    // 1 just after a restart, falling towards 0.
    float CurrentTime01() const { return _counter / _initialValue; }

    engine::Event<> OnCountdown;

private:
    float _counter = 0;
    float _initialValue;
};

}  // namespace Common
