#include "engine/core/GameState.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct TrackedEvent {
    void* event;
    void (*clear)(void*);
};

struct Hook {
    GameState::HookKey key;
    std::function<void()> fn;
};

struct Registry {
    std::vector<Hook> startups;
    std::vector<Hook> resets;
    std::vector<std::shared_ptr<void>> owned;
    std::vector<TrackedEvent> events;
    std::mutex eventsMutex;  // static events are constructed and destroyed outside main
    bool started = false;
    bool starting = false;
};

// Static events register during static initialisation, in any order, and unregister during
// static destruction: the registry is made on first use and never freed.
Registry& R() {
    static Registry* r = new Registry();
    return *r;
}

}  // namespace

bool GameState::AddHook(bool startup, HookKey key, std::function<void()> fn) {
    if (!fn) return false;
    std::vector<Hook>& hooks = startup ? R().startups : R().resets;
    for (const Hook& h : hooks)
        if (h.key == key) return false;
    hooks.push_back({key, std::move(fn)});
    return true;
}

void GameState::Start() {
    Registry& r = R();
    if (r.started || r.starting) return;
    r.starting = true;
    // A start-up function may register another; it runs in this start too.
    for (size_t i = 0; i < r.startups.size(); ++i) {
        auto fn = r.startups[i].fn;
        fn();
    }
    r.starting = false;
    r.started = true;
}

bool GameState::Started() {
    return R().started;
}

void GameState::Keep(std::shared_ptr<void> object) {
    R().owned.push_back(std::move(object));
}

void GameState::Clear() {
    Registry& r = R();
    std::vector<TrackedEvent> events;
    {
        std::lock_guard<std::mutex> lock(r.eventsMutex);
        events = r.events;
    }
    for (auto& e : events) e.clear(e.event);
    for (size_t i = r.resets.size(); i-- > 0;) {
        auto fn = r.resets[i].fn;
        fn();
    }
    while (!r.owned.empty()) {
        auto last = std::move(r.owned.back());
        r.owned.pop_back();
        last.reset();
    }
    r.started = false;
}

void GameState::TrackEvent(void* event, void (*clear)(void*)) {
    std::lock_guard<std::mutex> lock(R().eventsMutex);
    R().events.push_back({event, clear});
}

void GameState::UntrackEvent(void* event) {
    std::lock_guard<std::mutex> lock(R().eventsMutex);
    std::erase_if(R().events, [&](const TrackedEvent& e) { return e.event == event; });
}

}  // namespace engine
