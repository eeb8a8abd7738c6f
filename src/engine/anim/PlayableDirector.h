#pragma once
// A timeline player stand-in. Headless a timeline is only its length: Play starts it from the
// beginning (each call is counted), its time runs with scaled frame time while it plays, and at
// its duration it stops and raises `stopped`. A duration of 0 plays until Stop.
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PlayableDirector : public Behaviour {
public:
    double duration = 0;  // seconds of the timeline asset
    double time = 0;
    bool playOnAwake = false;
    Event<PlayableDirector*> stopped;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int PlayCount() const { return plays_; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
