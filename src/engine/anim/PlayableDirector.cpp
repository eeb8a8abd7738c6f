/*
 * Counts a timeline's time up each frame while it plays, and raises an event when it ends or is
 * stopped.
 */
#include "engine/anim/PlayableDirector.h"

#include "engine/time/Time.h"

namespace engine {

void PlayableDirector::Awake() {
    if (playOnAwake) Play();
}

void PlayableDirector::Play() {
    ++plays_;
    time = 0;
    playing_ = true;
}

void PlayableDirector::Stop() {
    if (!playing_) return;
    playing_ = false;
    time = 0;
    stopped.Raise(this);
}

void PlayableDirector::Update() {
    if (!playing_) return;
    time += Time::deltaTime();
    if (duration > 0 && time >= duration) {
        time = duration;
        // Cleared before the event, so a listener can call Play again.
        playing_ = false;
        stopped.Raise(this);
    }
}

}  // namespace engine
