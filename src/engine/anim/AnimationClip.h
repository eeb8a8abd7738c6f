#pragma once
// Animation clips as data. Headless no property is animated: a clip is its name, its length,
// whether it loops, and its animation events (a handler name called at a clip time). An
// override controller is the list of clips swapped in for a controller's own, kept for whoever
// reads them.
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Calls the handler registered under `functionName` (engine/scene/SendMessage.h) on the
// animated object when the clip's time reaches `time` (seconds). A non-empty `stringParameter`
// is passed to a handler that takes text.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // any order; fired in time order
};

class AnimatorOverrideController {
public:
    // (original, override) pairs in the order they were set.
    std::vector<std::pair<const AnimationClip*, const AnimationClip*>> overrides;
};

// The clock of one playing clip: advances it and fires the events whose time it passes.
// Shared by the legacy animation player and the animator's states.
struct ClipCursor {
    // Events of `clip` in time order, computed once when the clip is set.
    void Start(const AnimationClip* clip);
    // Moves the clip on by dt seconds. Calls fire(event) for every event passed, in time
    // order; an event at time t fires in the step that reaches t (t = 0 in the first step
    // after the start). A looping clip wraps and fires each lap's events; a clip that does
    // not loop stops at its length (events at or beyond the length fire in that last step).
    // fire answers false to stop stepping (the player switched clips inside a handler).
    template <class Fire>
    void Advance(float dt, Fire&& fire);

    const AnimationClip* clip = nullptr;
    std::vector<int> order;  // event indices sorted by time
    double time = 0;         // seconds into the current lap
    bool fired0 = false;     // the start-of-lap events of this lap have been fired
    bool finished = false;   // a clip that does not loop reached its end
};

template <class Fire>
void ClipCursor::Advance(float dt, Fire&& fire) {
    if (!clip || finished) return;
    const double len = clip->length;
    double from = time;
    double to = time + dt;
    // Fires the events in (lo, hi], or [lo, hi] when the lap's start events are due.
    auto fireRange = [&](double lo, double hi, bool inclusiveLo) {
        for (int i : order) {
            const AnimationEvent& e = clip->events[static_cast<size_t>(i)];
            double t = e.time;
            if (!clip->loop && t > len) t = len;
            bool after = inclusiveLo ? t >= lo : t > lo;
            if (after && t <= hi)
                if (!fire(e)) return false;
        }
        return true;
    };
    if (clip->loop && len > 0) {
        // Lap by lap, so a long step fires every lap's events.
        int guard = 0;
        while (true) {
            bool startDue = !fired0;
            fired0 = true;
            double hi = to < len ? to : len;
            if (!fireRange(from, hi, startDue)) return;
            if (to < len || ++guard > 1000) {
                time = to < len ? to : 0;
                return;
            }
            to -= len;
            from = 0;
            fired0 = false;
            time = 0;
        }
    }
    bool startDue = !fired0;
    fired0 = true;
    double hi = to < len ? to : len;
    if (to >= len) finished = true;
    time = hi;
    fireRange(from, hi, startDue);
}

}  // namespace engine
