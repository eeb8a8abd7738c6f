#pragma once
// Multicast code event. Handlers run in subscription order; duplicates are each called.
//
// - Add returns a token; a handler made from (object, method) or a free function can also be
//   removed by naming it again. Remove takes out the last matching subscription.
// - Raise behaves as if it walked a snapshot: handlers added during a raise first run at the
//   next raise, handlers removed during a raise still run in that raise. An exception from a
//   handler stops the walk and reaches the raiser.
// - Add/Remove/Clear/Set may be called from any thread (under a lock).
// - No allocation once warm: the list is changed in place and keeps its capacity; a raise holds
//   no copy of it. Changes made while some raise is walking the list are parked (a removal is
//   marked with the change count, an addition waits in a side list that also keeps its
//   capacity) and folded in when the outermost raise ends. (object, method) and free-function
//   handlers are stored as the pair itself with a call stub, never boxed; other callables are
//   kept in a std::function (boxed only when their captures exceed its small buffer).
// - A handler made from (object, method) where the object is an engine Object (a component,
//   a game object; also when passed as one of its interfaces) is bound through the object's
//   handle: once the object has been destroyed the handler is skipped, never called on freed
//   memory, and the next Add drops it. Static per-type events outlive scenes, so a subscriber
//   that forgot to remove itself is harmless. Other objects are held by plain pointer and must
//   remove themselves before they go.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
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
    Event(const Event& o) : list_(o.Collect()) {}
    Event& operator=(const Event& o) {
        if (this != &o) Replace(o.Collect());
        return *this;
    }

    // Any callable; a plain function pointer is also identified by its address.
    template <typename F>
    EventToken Add(F&& f) {
        if constexpr (std::is_convertible_v<F, Function> && !std::is_class_v<std::decay_t<F>>) {
            Function fn = f;
            Entry e;
            e.id = HandlerId::ForPair(nullptr, fn);
            e.invoke = &CallFunction;
            return Append(std::move(e));
        } else {
            Entry e;
            e.fn = Handler(std::forward<F>(f));
            e.invoke = &CallHandler;
            return Append(std::move(e));
        }
    }
    // The method may be declared in a base class of T.
    template <typename T, typename U>
    EventToken Add(T* object, void (U::*method)(Args...)) {
        U* target = object;
        Entry e;
        e.id = HandlerId::ForPair(target, method);
        e.invoke = &CallMember<U, void (U::*)(Args...)>;
        e.alive = LivenessOf(object);
        return Append(std::move(e));
    }
    template <typename T, typename U>
    EventToken Add(const T* object, void (U::*method)(Args...) const) {
        const U* target = object;
        Entry e;
        e.id = HandlerId::ForPair(target, method);
        e.invoke = &CallMember<const U, void (U::*)(Args...) const>;
        e.alive = LivenessOf(object);
        return Append(std::move(e));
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

    void Clear() { Replace({}); }
    // Makes room for `count` subscriptions now (an object made at set-up whose handlers come
    // and go in play), so that they allocate nothing when they come.
    void Reserve(size_t count) {
        std::lock_guard<std::mutex> lock(mutex_);
        list_.reserve(count);
    }
    // Replaces every subscription with this one handler (assignment rather than addition).
    template <typename... A>
    EventToken Set(A&&... handler) {
        Clear();
        return Add(std::forward<A>(handler)...);
    }

    bool HasListeners() const { return Count() > 0; }
    int Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = static_cast<int>(pending_.size());
        for (const Entry& e : list_)
            if (e.removedAt.load(std::memory_order_relaxed) == 0) ++n;
        return n;
    }

    void Raise(Args... args) const {
        size_t n = 0;
        uint64_t at = 0;
        std::vector<Entry> parked;  // only for a raise nested in another raise after an Add
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (list_.empty() && pending_.empty()) return;
            ++depth_;
            n = list_.size();
            at = changes_;
            if (!pending_.empty()) parked = pending_;
        }
        struct Leave {
            const Event* e;
            ~Leave() { e->EndRaise(); }
        } leave{this};
        // The list does not move while depth_ > 0: changes are parked until the last raise ends.
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = list_[i];
            uint64_t removed = e.removedAt.load(std::memory_order_acquire);
            if (removed != 0 && removed <= at) continue;
            if (!e.alive.Alive()) continue;
            e.invoke(e, args...);
        }
        for (const Entry& e : parked)
            if (e.alive.Alive()) e.invoke(e, args...);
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

    struct Entry;
    using Invoker = void (*)(const Entry&, Args...);
    struct Entry {
        HandlerId id;  // also holds the (object, method) pair that CallMember calls
        Invoker invoke = nullptr;
        Handler fn;  // only for callables other than pairs and free functions
        Liveness alive;
        // 0 while subscribed; else the change count at which it was removed during a raise.
        std::atomic<uint64_t> removedAt{0};

        Entry() = default;
        Entry(const Entry& o)
            : id(o.id), invoke(o.invoke), fn(o.fn), alive(o.alive), removedAt(o.removedAt.load()) {}
        Entry(Entry&& o) noexcept
            : id(o.id), invoke(o.invoke), fn(std::move(o.fn)), alive(o.alive), removedAt(o.removedAt.load()) {}
        Entry& operator=(const Entry& o) {
            if (this != &o) {
                id = o.id;
                invoke = o.invoke;
                fn = o.fn;
                alive = o.alive;
                removedAt.store(o.removedAt.load());
            }
            return *this;
        }
        Entry& operator=(Entry&& o) noexcept {
            id = o.id;
            invoke = o.invoke;
            fn = std::move(o.fn);
            alive = o.alive;
            removedAt.store(o.removedAt.load());
            return *this;
        }
    };

    template <typename U, typename M>
    static void CallMember(const Entry& e, Args... args) {
        M method;
        std::memcpy(&method, e.id.method.data(), sizeof(M));
        U* target = static_cast<U*>(const_cast<void*>(e.id.object));
        (target->*method)(args...);
    }
    static void CallFunction(const Entry& e, Args... args) {
        Function fn;
        std::memcpy(&fn, e.id.method.data(), sizeof(Function));
        fn(args...);
    }
    static void CallHandler(const Entry& e, Args... args) { e.fn(args...); }

    std::vector<Entry> Collect() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Entry> out;
        for (const Entry& e : list_)
            if (e.removedAt.load(std::memory_order_relaxed) == 0) out.push_back(e);
        for (const Entry& e : pending_) out.push_back(e);
        return out;
    }
    void Replace(std::vector<Entry> entries) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (depth_ > 0) {
            ++changes_;
            for (Entry& e : list_)
                if (e.removedAt.load(std::memory_order_relaxed) == 0)
                    e.removedAt.store(changes_, std::memory_order_release);
            pending_.clear();
            for (Entry& e : entries) pending_.push_back(std::move(e));
        } else if (entries.empty()) {
            list_.clear();  // keeps the capacity
            pending_.clear();
        } else {
            list_ = std::move(entries);
            pending_.clear();
        }
    }
    EventToken Append(Entry e) {
        e.id.token = HandlerId::NextToken();
        EventToken token = e.id.token;
        std::lock_guard<std::mutex> lock(mutex_);
        if (depth_ > 0) {
            pending_.push_back(std::move(e));
        } else {
            // Bound objects destroyed since the last change go now.
            list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Entry& x) { return !x.alive.Alive(); }),
                        list_.end());
            list_.push_back(std::move(e));
        }
        return token;
    }
    template <typename Match>
    bool RemoveLast(Match match) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Parked additions are the latest subscriptions.
        for (size_t i = pending_.size(); i-- > 0;) {
            if (!match(pending_[i].id)) continue;
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        for (size_t i = list_.size(); i-- > 0;) {
            Entry& e = list_[i];
            if (e.removedAt.load(std::memory_order_relaxed) != 0 || !match(e.id)) continue;
            if (depth_ > 0)
                e.removedAt.store(++changes_, std::memory_order_release);
            else
                list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }
    void EndRaise() const {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--depth_ > 0) return;
        list_.erase(std::remove_if(list_.begin(), list_.end(),
                                   [](const Entry& x) { return x.removedAt.load(std::memory_order_relaxed) != 0; }),
                    list_.end());
        for (Entry& e : pending_) list_.push_back(std::move(e));
        pending_.clear();
    }

    mutable std::mutex mutex_;
    // Mutable for the fold at the end of a (const) raise.
    mutable std::vector<Entry> list_;
    mutable std::vector<Entry> pending_;  // added while a raise walks list_
    mutable size_t depth_ = 0;      // raises under way
    mutable uint64_t changes_ = 0;  // removals made while a raise was under way
};

}  // namespace engine
