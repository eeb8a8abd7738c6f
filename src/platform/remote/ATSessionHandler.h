#pragma once
// The session timer of the remote-configuration SDK, on a persistent object "ATSessionHandler":
// `SessionTimeout` seconds of game time without an event raise OnTimeout (the facade posts a
// "ping", which restarts the timer); the application going to pause raises OnPause, coming back
// OnResume (and restarts the timer). A second report of the same pause state does nothing.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace AT {

class ATSessionHandler : public engine::Behaviour {
public:
    std::function<void()> OnPause;
    std::function<void()> OnResume;
    std::function<void()> OnTimeout;

    // Made (with its object, kept across scene loads, and its timer running) at the first use.
    static ATSessionHandler& Instance();
    static bool Exists() { return _instance.Get() != nullptr; }

    // Stops the running timer and starts a new one.
    void OnEventSend();
    void StartTimer();
    void StopTimer() { _timerRunning = false; }
    bool TimerRunning() const { return _timerRunning; }
    // Game-time seconds the running timer has counted.
    float Elapsed() const { return _elapsed; }

    void Update() override;
    void OnApplicationPause(bool paused) override;

    static void ResetStatics() {
        _instance = nullptr;
        _currentPauseStatus = false;
    }

private:
    static inline engine::Handle<ATSessionHandler> _instance;
    static inline bool _currentPauseStatus = false;
    bool _timerRunning = false;
    float _elapsed = 0;
};

}  // namespace AT
