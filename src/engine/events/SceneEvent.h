#pragma once
// Event wired up by scene builders, with two kinds of subscription:
//
// - persistent bindings, made by the scene tables: a target liveness check, a handler and
//   optionally a constant argument that replaces the event's own arguments. A binding whose
//   target was destroyed is skipped; a disabled or inactive target still runs.
// - runtime listeners: AddListener / RemoveListener (removes every match) /
//   RemoveAllListeners (runtime listeners only).
//
// Invoke calls the bindings, then the listeners, each in order, over a snapshot. Exceptions
// reach the caller. Main thread only (code events are the thread-safe kind).
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/events/HandlerId.h"

namespace engine {

template <typename... Args>
class SceneEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Alive = std::function<bool()>;

    // target: a callable returning bool, a weak handle testable with `if (handle)`, or anything
    // with expired() (std::weak_ptr).
    template <typename Target>
    void AddPersistent(Target target, Handler handler) {
        PushBinding(Binding{MakeAlive(std::move(target)), std::move(handler)});
    }
    // The handler receives the constant instead of the event's arguments.
    template <typename Target, typename A, typename C>
    void AddPersistent(Target target, std::function<void(A)> handler, C constant) {
        std::decay_t<A> value = std::move(constant);
        PushBinding(Binding{MakeAlive(std::move(target)),
                            [handler = std::move(handler), value](Args...) { handler(value); }});
    }
    int GetPersistentEventCount() const { return bindings_ ? static_cast<int>(bindings_->size()) : 0; }

    template <typename F>
    EventToken AddListener(F&& f) {
        return PushListener(HandlerId{}, Handler(std::forward<F>(f)));
    }
    // The method may be declared in a base class of T.
    template <typename T, typename U>
    EventToken AddListener(T* object, void (U::*method)(Args...)) {
        U* target = object;
        return PushListener(HandlerId::ForPair(target, method),
                            [target, method](Args... args) { (target->*method)(args...); });
    }
    void RemoveListener(EventToken token) {
        RemoveAll([token](const HandlerId& id) { return id.token == token; });
    }
    template <typename T, typename U>
    void RemoveListener(T* object, void (U::*method)(Args...)) {
        HandlerId key = HandlerId::ForPair(static_cast<U*>(object), method);
        RemoveAll([&](const HandlerId& id) { return id.SamePair(key); });
    }
    void RemoveAllListeners() { listeners_ = nullptr; }
    int ListenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

    void Invoke(Args... args) const {
        auto bindings = bindings_;
        auto listeners = listeners_;
        if (bindings)
            for (const Binding& b : *bindings)
                if (b.alive()) b.fn(args...);
        if (listeners)
            for (const Listener& l : *listeners) l.fn(args...);
    }

private:
    struct Binding {
        Alive alive;
        Handler fn;
    };
    struct Listener {
        HandlerId id;
        Handler fn;
    };

    template <typename Target>
    static Alive MakeAlive(Target target) {
        if constexpr (std::is_invocable_r_v<bool, Target&>) {
            return Alive(std::move(target));
        } else if constexpr (requires(const Target& t) { t.expired(); }) {
            return [t = std::move(target)] { return !t.expired(); };
        } else {
            return [t = std::move(target)] { return static_cast<bool>(t); };
        }
    }
    void PushBinding(Binding b) {
        auto next = std::make_shared<std::vector<Binding>>();
        if (bindings_) *next = *bindings_;
        next->push_back(std::move(b));
        bindings_ = std::move(next);
    }
    EventToken PushListener(HandlerId id, Handler fn) {
        id.token = HandlerId::NextToken();
        auto next = std::make_shared<std::vector<Listener>>();
        if (listeners_) *next = *listeners_;
        next->push_back(Listener{id, std::move(fn)});
        listeners_ = std::move(next);
        return id.token;
    }
    template <typename Match>
    void RemoveAll(Match match) {
        if (!listeners_) return;
        auto next = std::make_shared<std::vector<Listener>>();
        for (const Listener& l : *listeners_)
            if (!match(l.id)) next->push_back(l);
        listeners_ = next->empty() ? nullptr : std::move(next);
    }

    // Copy-on-write, so Invoke can walk a snapshot while handlers change the lists.
    std::shared_ptr<const std::vector<Binding>> bindings_;
    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
