#include "engine/time/Time.h"

namespace engine {

float Time::deltaTime() {
    return inFixedStep_ ? fixedDeltaTime_ : deltaTime_;
}
float Time::unscaledDeltaTime() {
    // Inside a fixed step: the unscaled length of one step (fixed steps never run at scale 0).
    return inFixedStep_ && timeScale_ > 0 ? fixedDeltaTime_ / timeScale_ : unscaledDeltaTime_;
}
double Time::timeAsDouble() {
    return inFixedStep_ ? fixedTime_ : time_;
}

void Time::Reset() {
    time_ = unscaledTime_ = fixedTime_ = realtime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
