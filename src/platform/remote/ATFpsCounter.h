#pragma once
// Frames and unscaled seconds of a level, for the level-end events: on a persistent object
// "ATFPSCounter", counting only while enabled. Allocation-free per frame.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "platform/remote/ATValue.h"

namespace AT {

class ATFpsCounter : public engine::Behaviour {
public:
    // Made (disabled) at the first use.
    static ATFpsCounter& Counter();

    void Activate() { SetEnabled(true); }
    void Pause() { SetEnabled(false); }
    void Reset() {
        _time = 0;
        _frames = 0;
    }
    float Time() const { return _time; }
    float Frame() const { return _frames; }
    // "frames_count" and "frames_time", each cut toward zero to a whole number.
    void AddFpsCount(ATMap& parameters) const;

    void Update() override;

    static void ResetStatics() { _counter = nullptr; }

private:
    static inline engine::Handle<ATFpsCounter> _counter;
    std::string _framesParameter = "frames_count";
    std::string _timeParameter = "frames_time";
    float _time = 0;
    float _frames = 0;
};

}  // namespace AT
