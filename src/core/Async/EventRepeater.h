#pragma once
// Raises OnEvent every _eventFrequency seconds of scaled time while enabled (the automatic
// weapons' shot clock). Enabling restarts the period, with the first event _startDelay later;
// a long frame catches up with several events and the rest of a period carries over.
#include "core/Async/IOnEvent.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace Common {

class EventRepeater : public engine::Behaviour {
public:
    engine::Event<> OnEvent;

    // Editor values.
    float _eventFrequency = 0.1f;  // a period, despite the name
    float _eventsPerSec = 10;      // shown in the editor only
    float _startDelay = 0;
    IOnEvent* _eventListeners = nullptr;  // not used at run time

    void OnEnable() override;
    void Update() override;
    // What the editor does when a value is changed.
    void OnValidate();

    float eventTimer() const { return _eventTimer; }

private:
    void DoEvent() { OnEvent.Raise(); }
    float _eventTimer = 0;
};

}  // namespace Common
