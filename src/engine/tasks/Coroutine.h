#pragma once
// Frame routines: coroutines owned by a behaviour and stepped by the frame loop.
//
//   IEnumerator Blink() {
//       while (true) {
//           co_yield WaitForSeconds(0.5f);
//           ...
//       }
//   }
//   StartCoroutine(Blink());
//
// The first step runs inside StartCoroutine. A step may yield: nullptr (next frame),
// WaitForSeconds (scaled: the first frame whose time reaches yield time + s),
// WaitForSecondsRealtime, WaitForFixedUpdate, WaitForEndOfFrame, WaitUntil/WaitWhile (the same calls tasks
// await), another IEnumerator (run as a nested routine, resumed when it ends), a Coroutine started elsewhere,
// or WaitForCompletion(x) for anything with IsCompleted()/isDone(). Routines end when stopped,
// when their object is deactivated or destroyed (not when the behaviour is only disabled), or
// when a step throws (logged). A routine cannot co_await (it does not compile): it yields its
// waits, and a sequence that awaits is a Task.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/tasks/Awaitables.h"

namespace engine {

class IEnumerator;

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntilTrue {
    std::function<bool()> predicate;
};

// The handle StartCoroutine returns; empty when nothing was started.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

// Waits for anything that reports completion: tasks (IsCompleted) and operations (isDone).
template <class T>
WaitUntilTrue WaitForCompletion(T thing) {
    if constexpr (requires { thing.IsCompleted(); })
        return {[thing] { return thing.IsCompleted(); }};
    else if constexpr (requires { thing->isDone(); })
        return {[thing] { return thing->isDone(); }};
    else
        return {[thing] { return thing.isDone(); }};
}

using YieldInstruction =
    std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitForFixedUpdate,
                 WaitForEndOfFrame, WaitUntilTrue, std::shared_ptr<IEnumerator>, Coroutine>;

class IEnumerator {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;
        IEnumerator get_return_object() {
            return IEnumerator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void unhandled_exception() { error = std::current_exception(); }
        void return_void() {}
        // The runner steps a routine from one yield to the next and knows nothing of awaits, so
        // awaiting in a routine is refused where it is written. The error shows this line:
        template <class A>
        void await_transform(A&&) = delete;  // frame routines yield their waits (co_yield): to co_await, write a Task
        std::suspend_always yield_value(std::nullptr_t) {
            current = std::monostate{};
            return {};
        }
        template <class Y>
        std::suspend_always yield_value(Y&& y) {
            if constexpr (std::is_same_v<std::decay_t<Y>, IEnumerator>)
                current = std::make_shared<IEnumerator>(std::forward<Y>(y));
            else if constexpr (std::is_same_v<std::decay_t<Y>, PredicateAwaiter>)
                current = y.until ? WaitUntilTrue{std::move(y.predicate)}
                                  : WaitUntilTrue{[p = std::move(y.predicate)] { return !p(); }};
            else
                current = YieldInstruction(std::forward<Y>(y));
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    IEnumerator() = default;
    explicit IEnumerator(Handle h) : h_(h) {}
    IEnumerator(IEnumerator&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    IEnumerator& operator=(IEnumerator&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    IEnumerator(const IEnumerator&) = delete;
    ~IEnumerator() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    // One step; false when the routine has ended (its failure, if any, is in error()).
    bool MoveNext() {
        if (!h_ || h_.done()) return false;
        h_.resume();
        return !h_.done();
    }
    YieldInstruction& Current() { return h_.promise().current; }
    std::exception_ptr error() const { return h_ ? h_.promise().error : nullptr; }

private:
    Handle h_{};
};

class Behaviour;

// The routine runner the frame loop drives.
class Routines {
public:
    static Coroutine Start(Behaviour* owner, IEnumerator routine);
    static void Stop(Behaviour* owner, Coroutine c);
    static void StopAll(Behaviour* owner);
    static bool IsRunning(Coroutine c);
    static size_t Count();

    // Frame points.
    static void RunFramePoint();  // next frame, seconds, conditions
    static void RunFixedStep();
    static void RunEndOfFrame();

    static void OnDeactivated(class GameObject* go);
    static void OnDestroyed(Behaviour* b);
    static void Reset();
};

}  // namespace engine
