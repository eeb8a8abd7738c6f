/*
 * Sums frames and unscaled seconds while enabled, and copies both totals into an event's
 * parameters as whole numbers.
 */
#include "platform/remote/ATFpsCounter.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace AT {

ATFpsCounter& ATFpsCounter::Counter() {
    if (ATFpsCounter* c = _counter.Get()) return *c;
    engine::GameObject* go = engine::GameObject::Create("ATFPSCounter");
    engine::Object::DontDestroyOnLoad(go);
    ATFpsCounter* c = go->AddComponent<ATFpsCounter>();
    c->SetEnabled(false);
    _counter = c;
    return *c;
}

void ATFpsCounter::AddFpsCount(ATMap& parameters) const {
    // Add refuses a key that is already present, so an existing pair keeps its value; 12.9 seconds
    // become 12.
    Add(parameters, _framesParameter, static_cast<int32_t>(_frames));
    Add(parameters, _timeParameter, static_cast<int32_t>(_time));
}

void ATFpsCounter::Update() {
    _time += engine::Time::unscaledDeltaTime();
    _frames += 1;
}

}  // namespace AT
