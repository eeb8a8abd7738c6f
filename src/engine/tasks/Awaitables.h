#pragma once
// What a Task can await, each resuming on the main thread at a fixed point of the frame:
//  NextFrame()        a later frame's update point, never synchronously
//  Yield()            the next update point, possibly this frame's
//  Delay(ms, scaled)  sums float frame times from the frame after the call and resumes at the
//                     update point of the first frame whose sum reaches ms/1000; ms <= 0 is the
//                     next update point; scaled delays never elapse at time scale 0
//  EndOfFrame()       the end of this frame
//  NextFixedStep()    after the next fixed step's contacts
//  WaitUntil/While    polled at each update point (true at once continues at once)
//  AfterFirstFrame()  the update point of the frame after the one whose Start flush comes
//                     next: inside a frame (from Start, Update, a callback) the next frame's;
//                     outside the frame loop (start-up, a scene loaded before the first
//                     frame) the second frame's, since Start runs in the first
//  Never()            never resumes; freed at shutdown
//  SwitchToMainThread() inline on the main thread, else queued to the next update point
#include <coroutine>
#include <functional>

#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

enum class DelayType { Scaled, Unscaled };

struct UpdatePointAwaiter {
    TaskScheduler::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        wait.h = h;
        TaskScheduler::AtUpdatePoint(wait);
    }
    void await_resume() const noexcept {}
};

inline UpdatePointAwaiter Yield() {
    return {{{}, TaskScheduler::Kind::AnyUpdate, false, 0, 0, Time::frameCount(), nullptr}};
}
inline UpdatePointAwaiter NextFrame() {
    return {{{}, TaskScheduler::Kind::LaterFrame, false, 0, 0, Time::frameCount(), nullptr}};
}
inline UpdatePointAwaiter AfterFirstFrame() {
    long long after = FrameLoop::InFrame() ? Time::frameCount() : Time::frameCount() + 1;
    return {{{}, TaskScheduler::Kind::LaterFrame, false, 0, 0, after, nullptr}};
}
inline UpdatePointAwaiter Delay(int milliseconds, DelayType type = DelayType::Scaled) {
    if (milliseconds <= 0) return Yield();
    return {{{},
             TaskScheduler::Kind::Delay,
             type == DelayType::Unscaled,
             0,
             static_cast<float>(milliseconds) / 1000.0f,
             Time::frameCount(),
             nullptr}};
}

struct PredicateAwaiter {
    std::function<bool()> predicate;
    bool until;
    bool await_ready() const { return until ? predicate() : !predicate(); }
    void await_suspend(std::coroutine_handle<> h) {
        TaskScheduler::AtUpdatePoint({h, until ? TaskScheduler::Kind::Until : TaskScheduler::Kind::While,
                                      false, 0, 0, Time::frameCount(), &predicate});
    }
    void await_resume() const noexcept {}
};
inline PredicateAwaiter WaitUntil(std::function<bool()> p) {
    return {std::move(p), true};
}
inline PredicateAwaiter WaitWhile(std::function<bool()> p) {
    return {std::move(p), false};
}

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { TaskScheduler::AtEndOfFrame(h); }
    void await_resume() const noexcept {}
};
inline EndOfFrameAwaiter EndOfFrame() {
    return {};
}

struct FixedStepAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { TaskScheduler::AtFixedStep(h); }
    void await_resume() const noexcept {}
};
inline FixedStepAwaiter NextFixedStep() {
    return {};
}

struct NeverAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
inline NeverAwaiter Never() {
    return {};
}

struct MainThreadAwaiter {
    bool await_ready() const { return MainThread::IsMainThread(); }
    void await_suspend(std::coroutine_handle<> h) const {
        MainThread::Post([h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};
inline MainThreadAwaiter SwitchToMainThread() {
    return {};
}

// Runs `action` inline on the main thread, else at the next update point.
inline void ExecuteOnMainThread(std::function<void()> action) {
    MainThread::Execute(std::move(action));
}

}  // namespace engine
