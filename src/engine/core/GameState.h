#pragma once
// The one owner of game-wide state: registries made when the game starts, the game's plain
// statics and its static per-type events. Engine::Reset clears all of it and starts the game
// again, so a run and every test begin from the same fresh state, in any order.
//
//   - AddStartup(fn): what the game does when it starts (make its registries, load its data
//     assets). Registered once, by the game's set-up, and kept across resets; Start() runs the
//     functions in registration order, and Engine::Reset runs them again after clearing.
//     Registering a hook that is already there (the same function, or the same lambda
//     expression without captures) keeps the first and returns false, so a set-up that runs
//     twice runs no hook twice. A callable that carries state is never taken for another.
//   - Own(ptr): a game-wide object made at start-up; Engine::Reset frees it (latest first).
//   - AddReset(fn): puts one plain static back (a counter, a cached pointer). Kept across
//     resets; Engine::Reset runs them latest first, before the owned objects are freed. The
//     same hook registered again is kept once, as with AddStartup.
//   - StaticEvent<Args...>: an Event for a static per-type event. It survives scene changes, and
//     Engine::Reset drops its subscribers before the start-up functions subscribe again.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/events/Event.h"

namespace engine {

class GameState {
public:
    // False when the same hook is already registered (it still runs once).
    template <class F>
    static bool AddStartup(F fn) {
        return AddHook(true, KeyOf(fn), std::function<void()>(std::move(fn)));
    }
    template <class F>
    static bool AddReset(F fn) {
        return AddHook(false, KeyOf(fn), std::function<void()>(std::move(fn)));
    }

    // Runs the start-up functions, once until the next Clear.
    static void Start();
    static bool Started();

    template <class T>
    static T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        Keep(std::shared_ptr<void>(std::move(object)));
        return raw;
    }

    // Engine::Reset: static events lose their subscribers, the reset functions run, owned
    // objects are freed, and the game counts as not started.
    static void Clear();

    // For StaticEvent.
    static void TrackEvent(void* event, void (*clear)(void*));
    static void UntrackEvent(void* event);

    // What tells one hook from another: the plain function, or the type of a callable without
    // state. Callables with state have no key (type null) and are always added.
    struct HookKey {
        const std::type_info* type = nullptr;
        void (*plain)() = nullptr;
        bool operator==(const HookKey& o) const { return type && o.type && *type == *o.type && plain == o.plain; }
    };

private:
    template <class F>
    static HookKey KeyOf(const F& fn) {
        using D = std::decay_t<F>;
        if constexpr (std::is_convertible_v<D, void (*)()> && (std::is_pointer_v<D> || std::is_empty_v<D>)) {
            if constexpr (std::is_pointer_v<D>) return {&typeid(void (*)()), fn};
            else return {&typeid(D), nullptr};
        } else {
            return {};
        }
    }
    static bool AddHook(bool startup, HookKey key, std::function<void()> fn);
    static void Keep(std::shared_ptr<void> object);
};

template <typename... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() { GameState::TrackEvent(this, &ClearIt); }
    ~StaticEvent() { GameState::UntrackEvent(this); }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

private:
    static void ClearIt(void* e) { static_cast<StaticEvent*>(e)->Clear(); }
};

}  // namespace engine
