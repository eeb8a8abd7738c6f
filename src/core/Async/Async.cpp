/*
 * Builds its waits from two engine awaitables, the next frame and a scaled delay, and hands jobs
 * to the main thread. The timed waits either turn seconds into milliseconds once or subtract frame
 * time in a loop around WaitFrame. Stopper and breaker overloads go through Safe or Safe2, which
 * only await the inner task, so its failure reaches the caller.
 */
#include "core/Async/Async.h"

#include "engine/math/Mathf.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"

namespace Common {

Async::AsyncBreaker Async::_breaker;

engine::Task<> Async::WaitFrame() {
    co_await engine::NextFrame();
}

engine::Task<> Async::WaitFrame(engine::Object* stopper) {
    return Safe(WaitFrame(), stopper);
}

engine::Task<> Async::WaitSeconds(float seconds, engine::Object* stopper) {
    // ms is a parameter, so it is copied into the coroutine; a capture would die with the
    // temporary lambda before the delay ends.
    return Safe([](int ms) -> engine::Task<> { co_await engine::Delay(ms, engine::DelayType::Scaled); }(
                               engine::ToInt32(seconds * 1000.0f)),
                stopper);
}

engine::Task<> Async::WaitSeconds2(float seconds, std::function<bool()> breaker) {
    return Safe2(EngineDelay(seconds), std::move(breaker));
}

engine::Task<> Async::EngineDelay(float seconds) {
    do {
        co_await WaitFrame();
        seconds -= engine::Time::deltaTime();
    } while (seconds > 0);
}

engine::Task<> Async::Safe(engine::Task<> task, engine::Object*) {
    co_await task;
}

engine::Task<> Async::Safe2(engine::Task<> task, std::function<bool()>) {
    co_await task;
}

engine::Task<> Async::BreakIf(bool isBreak) {
    if (isBreak) co_await _breaker;
}

engine::Task<> Async::WaitSeconds(float seconds, std::function<bool(float)> onFrame,
                                  engine::Object* stopper) {
    for (;;) {
        if (!onFrame(seconds)) co_return;
        // Subtracted before the wait, so the starting frame counts here, unlike in EngineDelay.
        seconds -= engine::Time::deltaTime();
        if (seconds <= 0) co_return;
        co_await WaitFrame(stopper);
    }
}

void Async::ExecuteOnMainThread(std::function<void()> job) {
    if (!job) return;
    // The closure owns the job, since a posted one may run after the caller has returned.
    auto guarded = [job = std::move(job)] {
        try {
            job();
        } catch (...) {
            engine::TaskScheduler::ReportUnobserved(std::current_exception());
        }
    };
    if (engine::MainThread::IsMainThread())
        guarded();
    else
        engine::MainThread::Post(std::move(guarded));
}

}  // namespace Common
