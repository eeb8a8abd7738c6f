#pragma once
// The respawn screen: while the dead player waits, a background covers the match, the kill
// panel shows and the counter counts down in scaled time. The count runs on the main thread;
// an advertisement's completion or the player's removal may end it early from any thread.
#include <atomic>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Tolvern {

class RespawnCounter;

class RespawnField : public engine::Behaviour {
public:
    // --- scene values (each optional)
    engine::GameObject* _background = nullptr;
    RespawnCounter* _counter = nullptr;  // none: a counter is made on the screen's object
    engine::GameObject* _killField = nullptr;

    // Completes when the screen has closed: after `time` seconds, or at the count's next frame
    // once ended early. A failure inside the count faults the task and leaves the screen as is.
    engine::Task<> StartRespawnAsync(float time);
    // Ends a running respawn; callable from any thread. Nothing when none runs.
    void ForcePrematureRespawn();
    // Developer aid: a three-second respawn nobody awaits.
    void StartRespawnTest();

    bool IsCounting() const { return !IsStopped(); }
    // True when not respawning.
    bool IsStopped() const;
    float TimeLeft() const;
    // The length of the last respawn started.
    float LastCountdown() const { return _lastCountdown; }
    bool IsScreenShown() const { return _isScreenShown; }

protected:
    void Awake() override;

private:
    void UISetState(bool on);
    void PrematureRespawn();

    // The only state shared between threads: a full barrier before each write and after each
    // read.
    std::atomic<bool> _isRespawning{false};
    // Made on the main thread, copied by the premature end to hand its work back there.
    engine::Handle<RespawnField> _self;
    float _lastCountdown = 0;
    bool _isScreenShown = false;
};

}  // namespace Tolvern
