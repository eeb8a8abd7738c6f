#pragma once
// Multicast code event. Handlers run in subscription order; duplicates are each called.
//
// - Add returns a token; a handler made from (object, method) or a free function can also be
//   removed by naming it again. Remove takes out the last matching subscription.
// - Raise walks a snapshot, so handlers added or removed during a raise take effect from the
//   next raise. An exception from a handler stops the walk and reaches the raiser.
// - Add/Remove/Clear/Set may be called from any thread (copy-on-write under a lock); raising
//   with no subscribers allocates nothing.
// - A handler made from (object, method) where the object is an engine Object (a component,
//   a game object; also when passed as one of its interfaces) is bound through the object's
//   handle: once the object has been destroyed the handler is skipped, never called on freed
//   memory, and the next Add drops it. Static per-type events outlive scenes, so a subscriber
//   that forgot to remove itself is harmless. Other objects are held by plain pointer and must
//   remove themselves before they go.
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/events/HandlerId.h"
#include "engine/scene/Object.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Function = void (*)(Args...);

    Event() = default;
    Event(const Event& o) : list_(o.Snapshot()) {}
    Event& operator=(const Event& o) {
        if (this != &o) Replace(o.Snapshot());
        return *this;
    }

    // Any callable; a plain function pointer is also identified by its address.
    template <typename F>
    EventToken Add(F&& f) {
        if constexpr (std::is_convertible_v<F, Function> && !std::is_class_v<std::decay_t<F>>) {
            Function fn = f;
            return Append(HandlerId::ForPair(nullptr, fn), Handler(fn));
        } else {
            return Append(HandlerId{}, Handler(std::forward<F>(f)));
        }
    }
    // The method may be declared in a base class of T.
    template <typename T, typename U>
    EventToken Add(T* object, void (U::*method)(Args...)) {
        U* target = object;
        Liveness alive = LivenessOf(object);
        return Append(HandlerId::ForPair(target, method), [target, method, alive](Args... args) {
            if (alive.Alive()) (target->*method)(args...);
        }, alive);
    }
    template <typename T, typename U>
    EventToken Add(const T* object, void (U::*method)(Args...) const) {
        const U* target = object;
        Liveness alive = LivenessOf(object);
        return Append(HandlerId::ForPair(target, method), [target, method, alive](Args... args) {
            if (alive.Alive()) (target->*method)(args...);
        }, alive);
    }

    bool Remove(EventToken token) {
        return RemoveLast([token](const HandlerId& id) { return id.token == token; });
    }
    bool Remove(Function fn) {
        HandlerId key = HandlerId::ForPair(nullptr, fn);
        return RemoveLast([&](const HandlerId& id) { return id.SamePair(key); });
    }
    template <typename T, typename U>
    bool Remove(T* object, void (U::*method)(Args...)) {
        HandlerId key = HandlerId::ForPair(static_cast<U*>(object), method);
        return RemoveLast([&](const HandlerId& id) { return id.SamePair(key); });
    }
    template <typename T, typename U>
    bool Remove(const T* object, void (U::*method)(Args...) const) {
        HandlerId key = HandlerId::ForPair(static_cast<const U*>(object), method);
        return RemoveLast([&](const HandlerId& id) { return id.SamePair(key); });
    }

    void Clear() { Replace(nullptr); }
    // Replaces every subscription with this one handler (assignment rather than addition).
    template <typename... A>
    EventToken Set(A&&... handler) {
        Clear();
        return Add(std::forward<A>(handler)...);
    }

    bool HasListeners() const { return Snapshot() != nullptr; }
    int Count() const {
        auto s = Snapshot();
        return s ? static_cast<int>(s->size()) : 0;
    }

    void Raise(Args... args) const {
        auto snapshot = Snapshot();
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    // The handle part of a bound engine object (slot and generation); always alive otherwise.
    struct Liveness {
        uint32_t slot = 0;
        uint32_t generation = 0;
        bool Alive() const { return slot == 0 || Object::SlotAlive(slot, generation); }
    };
    template <typename T>
    static Liveness LivenessOf(const T* object) {
        const Object* o = nullptr;
        if constexpr (std::is_convertible_v<const T*, const Object*>)
            o = object;
        else if constexpr (std::is_polymorphic_v<T>)
            o = dynamic_cast<const Object*>(object);
        if (!o) return {};
        return {o->handleSlot(), o->handleGeneration()};
    }

    struct Entry {
        HandlerId id;
        Handler fn;
        Liveness alive;
    };
    using List = std::shared_ptr<const std::vector<Entry>>;

    List Snapshot() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return list_;
    }
    void Replace(List l) {
        std::lock_guard<std::mutex> lock(mutex_);
        list_ = std::move(l);
    }
    EventToken Append(HandlerId id, Handler fn, Liveness alive = {}) {
        id.token = HandlerId::NextToken();
        std::lock_guard<std::mutex> lock(mutex_);
        auto next = std::make_shared<std::vector<Entry>>();
        if (list_)
            for (const Entry& e : *list_)
                if (e.alive.Alive()) next->push_back(e);  // bound objects destroyed since
        next->push_back(Entry{id, std::move(fn), alive});
        list_ = std::move(next);
        return id.token;
    }
    template <typename Match>
    bool RemoveLast(Match match) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if (!match((*list_)[i].id)) continue;
            if (list_->size() == 1) {
                list_ = nullptr;
            } else {
                auto next = std::make_shared<std::vector<Entry>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
            }
            return true;
        }
        return false;
    }

    mutable std::mutex mutex_;
    List list_;  // null when empty
};

}  // namespace engine
