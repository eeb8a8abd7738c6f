/*
 * Adds up game time frame by frame and raises OnTimeout once per run of the timer, which then
 * stays stopped until it is started again. Pause and resume reports stop and restart that same
 * timer.
 */
#include "platform/remote/ATSessionHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "platform/remote/ATSettingsSO.h"

namespace AT {

ATSessionHandler& ATSessionHandler::Instance() {
    if (ATSessionHandler* h = _instance.Get()) return *h;
    engine::GameObject* go = engine::GameObject::Create("ATSessionHandler");
    engine::Object::DontDestroyOnLoad(go);
    ATSessionHandler* h = go->AddComponent<ATSessionHandler>();
    _instance = h;
    h->StartTimer();
    return *h;
}

void ATSessionHandler::OnEventSend() {
    StopTimer();
    StartTimer();
}

void ATSessionHandler::StartTimer() {
    _timerRunning = true;
    _elapsed = 0;
}

void ATSessionHandler::Update() {
    if (!_timerRunning) return;
    // Game time: a paused game or a time scale of 0 holds the timer.
    _elapsed += engine::Time::deltaTime();
    if (_elapsed < static_cast<float>(ATSettingsSO::SessionTimeout())) return;
    // Cleared before the callback runs, because the callback may restart the timer; clearing it
    // afterwards would stop the new run.
    _timerRunning = false;
    if (OnTimeout) {
        // The copy stays valid even if the callback assigns a new OnTimeout.
        auto call = OnTimeout;
        call();
    }
}

void ATSessionHandler::OnApplicationPause(bool paused) {
    if (paused == _currentPauseStatus) return;
    _currentPauseStatus = paused;
    if (paused) {
        StopTimer();
        if (auto call = OnPause) call();
    } else {
        OnEventSend();
        if (auto call = OnResume) call();
    }
}

}  // namespace AT
