#pragma once
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "match/EngineEventFloat.h"

namespace Tolvern {

// The match countdown in scaled time, shared by team brawl, deathmatch, respawns and the match
// end. Both seconds events fire every counting frame; reaching 0 announces 0, then the end.
class LevelTimer : public engine::Behaviour {
public:
    static constexpr float kDefaultDuration = 12;

    EngineEventFloat _onSecondsUpdated;
    engine::SceneEvent<> _onTimerEnd;
    engine::Event<int> OnSecondsUpdated;
    engine::Event<> OnTimerEnd;

    void SetDuration();
    void SetDuration(float seconds);
    // The server's remaining time; announces it but leaves counting as it is.
    void SetTime(std::int64_t milliseconds);
    // Counts on and announces the whole seconds of the last SetDuration.
    void StartTimer();
    // Stops without the end events.
    void StopTimer() { _isEnable = false; }
    float TimeLeft() const { return _timer; }
    float GetTimeToEnd() const { return _timer; }
    bool IsCounting() const { return _isEnable; }

    void Update() override;

private:
    bool _isEnable = false;
    float _duration = 0;
    int _timeInSeconds = 0;
    float _timer = 0;
};

}  // namespace Tolvern
