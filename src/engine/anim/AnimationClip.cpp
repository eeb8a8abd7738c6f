#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void ClipCursor::Start(const AnimationClip* c) {
    clip = c;
    order.clear();
    time = 0;
    fired0 = false;
    finished = false;
    if (!c) return;
    for (size_t i = 0; i < c->events.size(); ++i) order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(), [c](int a, int b) {
        return c->events[static_cast<size_t>(a)].time < c->events[static_cast<size_t>(b)].time;
    });
}

}  // namespace engine
