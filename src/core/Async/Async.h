#pragma once
// Awaitable waits on the frame loop that game code uses instead of its own timers. Every wait
// returns a task whose continuation runs on the main thread and counts scaled frame time. The
// stopper and breaker arguments are kept for the callers' signatures; they end nothing.
#include <functional>

#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"

namespace Common {

class Async {
public:
    // The update point of the next frame; never synchronous.
    static engine::Task<> WaitFrame();
    static engine::Task<> WaitFrame(engine::Object* stopper);
    // A scaled delay of (int)(seconds * 1000) ms; seconds >= 0.
    static engine::Task<> WaitSeconds(float seconds, engine::Object* stopper);
    static engine::Task<> WaitSeconds2(float seconds, std::function<bool()> breaker);
    // Waits frame by frame, subtracting each frame's scaled time, until nothing is left; the
    // starting frame is not counted and a delay <= 0 still lasts one frame.
    static engine::Task<> EngineDelay(float seconds);
    static engine::Task<> Safe(engine::Task<> task, engine::Object* stopper);
    static engine::Task<> Safe2(engine::Task<> task, std::function<bool()> breaker);
    // false: done at once; true: never resumes.
    static engine::Task<> BreakIf(bool isBreak);
    // Calls onFrame(time left) now and then once per frame until it answers false or the time
    // is used up; there is no final call with 0.
    static engine::Task<> WaitSeconds(float seconds, std::function<bool(float)> onFrame,
                                      engine::Object* stopper);
    // Runs job on the main thread: at once when called there, else at the next update point.
    // A failure of job goes to the task system's unobserved-failure handler.
    static void ExecuteOnMainThread(std::function<void()> job);
    static void CaptureEngineSynchronizationContext() {}

private:
    // An awaitable that never completes: continuations given to it are dropped.
    class AsyncBreaker {
    public:
        AsyncBreaker& operator co_await() { return *this; }
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void GetResult() const noexcept {}
        void await_resume() const noexcept { GetResult(); }
    };
    static AsyncBreaker _breaker;
};

}  // namespace Common
