#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvern {

// The respawn screen: shows the seconds left until the dead player comes back and counts them
// down in scaled time. A new countdown replaces a running one.
class RespawnField : public engine::Behaviour {
public:
    // --- scene values (both optional)
    engine::GameObject* _screen = nullptr;  // shown while counting
    engine::Text* _timerText = nullptr;     // whole seconds left, rounded up

    // Completes when the countdown has run out or was ended early.
    engine::Task<> StartRespawnAsync(float seconds);
    // Ends a running countdown: it completes at the next frame's update; nothing when none runs.
    void ForcePrematureRespawn();

    bool IsCounting() const { return _isCounting; }
    float TimeLeft() const { return _timeLeft; }
    // The length of the last countdown started.
    float LastCountdown() const { return _lastCountdown; }

private:
    void ShowSeconds();

    bool _isCounting = false;
    float _timeLeft = 0;
    float _lastCountdown = 0;
    int _shownSeconds = -1;
    unsigned _run = 0;  // which countdown is current
};

}  // namespace Tolvern
