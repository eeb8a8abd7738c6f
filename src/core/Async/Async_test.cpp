/*
 * Checks the frame waits, the polled countdown, the event repeater and the enter/exit flag by
 * stepping a simulated frame loop with chosen frame times. A wait starts running when it is
 * called, so a test first steps a frame where the starting frame's time matters, then counts the
 * steps until the task completes. The timer tests pick frame times that land on or beyond the end
 * of a period, where the comparisons and the carried rest decide the result.
 */
#include "core/Async/Async.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "core/Async/Countdowner.h"
#include "core/Async/EventRepeater.h"
#include "core/Async/State.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/TaskScheduler.h"
#include "support/EngineTest.h"

using namespace engine;
using Common::Async;

namespace {

class AsyncWaits : public engine::testing::EngineTest {};

// Frames from the call until the task completes; -1 if not within `limit` frames.
int FramesUntilDone(Task<> t, double dt = 1.0 / 60.0, int limit = 30) {
    for (int i = 0; i <= limit; ++i) {
        // Tested before the step, so 0 means the task was already complete when it was returned,
        // and i is the number of frames stepped so far.
        if (t.IsCompleted()) return i;
        FrameLoop::Step(dt);
    }
    return -1;
}

TEST_F(AsyncWaits, FrameAndDelayWaits) {
    StepFrame();
    struct Case {
        const char* what;
        // A factory rather than a task: the wait must start when its own row is run, not while the
        // table is built, or the frames stepped for earlier rows would count towards it.
        std::function<Task<>()> make;
        double dt;
        int frames;
    } cases[] = {
        {"WaitFrame", [] { return Async::WaitFrame(); }, 1.0 / 60, 1},
        {"EngineDelay(0)", [] { return Async::EngineDelay(0); }, 1.0 / 60, 1},
        {"EngineDelay(-1)", [] { return Async::EngineDelay(-1); }, 1.0 / 60, 1},
        {"EngineDelay(0.04)", [] { return Async::EngineDelay(0.04f); }, 1.0 / 60, 3},
        {"WaitSeconds(0.5)", [] { return Async::WaitSeconds(0.5f, nullptr); }, 0.25, 2},
        // 16.9 ms is cut to 16 ms, which one frame of 1/60 s covers; the frame-counted delay
        // subtracts the untruncated time and needs a second frame.
        {"WaitSeconds(0.0169)", [] { return Async::WaitSeconds(0.0169f, nullptr); }, 1.0 / 60, 1},
        {"EngineDelay(0.0169)", [] { return Async::EngineDelay(0.0169f); }, 1.0 / 60, 2},
        {"WaitSeconds(0)", [] { return Async::WaitSeconds(0.0f, nullptr); }, 1.0 / 60, 1},
        // Out of the int range the millisecond count becomes int.MinValue, as the runtime's
        // conversion gives, and a delay at or below 0 ends at the next update point.
        {"WaitSeconds(inf)",
         [] { return Async::WaitSeconds(std::numeric_limits<float>::infinity(), nullptr); }, 1.0 / 60, 1},
        {"WaitSeconds2(0.5)", [] { return Async::WaitSeconds2(0.5f, [] { return true; }); }, 0.25, 2},
        {"BreakIf(false)", [] { return Async::BreakIf(false); }, 1.0 / 60, 0},
        {"BreakIf(true)", [] { return Async::BreakIf(true); }, 1.0 / 60, -1},
    };
    // For example, EngineDelay(0.04) at 1/60 s leaves about 0.023, 0.007 and then -0.01, so it
    // ends in the third frame. A row of -1 means the wait was still pending at the limit.
    for (auto& c : cases) EXPECT_EQ(FramesUntilDone(c.make(), c.dt), c.frames) << c.what;
}

TEST_F(AsyncWaits, TimeScaleZeroFreezesWaits) {
    StepFrame();
    SetTimeScale(0);
    EXPECT_EQ(FramesUntilDone(Async::WaitSeconds(0.1f, nullptr)), -1);
    // Each frame subtracts 0, so the remaining 0.1 never shrinks; the frame limit is what ends
    // this check.
    EXPECT_EQ(FramesUntilDone(Async::EngineDelay(0.1f)), -1);
}

TEST_F(AsyncWaits, CountdownCallsOnFrameWithTimeLeft) {
    // Sets the frame time that the synchronous part of the wait subtracts: 0.5 - 0.1 gives the 0.4
    // seen by the second call.
    StepFrame(0.1);
    std::vector<float> seen;
    int stopAt = 3;
    auto t = Async::WaitSeconds(
        0.5f,
        [&](float left) {
            seen.push_back(left);
            return static_cast<int>(seen.size()) < stopAt;
        },
        nullptr);
    EXPECT_EQ(seen, (std::vector<float>{0.5f}));  // first call is synchronous with the whole time
    EXPECT_EQ(FramesUntilDone(t, 0.1), 2);        // third call answers false: done in that frame
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[1], 0.4f);  // the starting frame's time is subtracted first
    EXPECT_FLOAT_EQ(seen[2], 0.3f);
    seen.clear();
    stopAt = 100;
    // The calls get 0.25 at once, 0.15 after one frame and 0.05 after two; subtracting 0.1 again
    // gives -0.05, so the wait ends in that second frame.
    EXPECT_EQ(FramesUntilDone(Async::WaitSeconds(
                                  0.25f, [&](float l) { return seen.push_back(l), true; }, nullptr),
                              0.1),
              2);
    EXPECT_EQ(seen.size(), 3u);  // 0.25, 0.15, 0.05: no final call at 0 or below
}

TEST_F(AsyncWaits, StoppersAndBreakersEndNothing) {
    StepFrame();
    auto* owner = GameObject::Create("gun");
    int breakerCalls = 0;
    Task<> frame = Async::WaitFrame(owner);
    Task<> seconds = Async::WaitSeconds(0.05f, owner);
    Task<> countdown = Async::WaitSeconds(
        0.05f, [](float) { return true; }, owner);
    Task<> engineDelay = Async::WaitSeconds2(0.05f, [&] { return ++breakerCalls, true; });
    // The waits above were started with this object as their stopper, so destroying it now would
    // show any dependence on its lifetime.
    Object::Destroy(owner);
    // Six frames of 0.02 s make 0.12 s, well past the 0.05 s waits.
    for (int i = 0; i < 6; ++i) StepFrame(0.02);
    EXPECT_TRUE(frame.IsCompletedSuccessfully());
    EXPECT_TRUE(seconds.IsCompletedSuccessfully());
    EXPECT_TRUE(countdown.IsCompletedSuccessfully());
    EXPECT_TRUE(engineDelay.IsCompletedSuccessfully());
    // The breaker would have answered true on its first call, so a count of 0 shows that it was
    // not even asked.
    EXPECT_EQ(breakerCalls, 0);
}

TEST_F(AsyncWaits, SafePassesFailuresOn) {
    auto failing = []() -> Task<> {
        // Suspends first, so the exception is thrown on resumption and has to travel through the
        // task that Safe awaits, not out of the call itself.
        co_await Async::WaitFrame();
        throw InvalidOperationException("inner");
    };
    auto t = Async::Safe(failing(), nullptr);
    StepFrame();
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), InvalidOperationException);
}

TEST_F(AsyncWaits, ExecuteOnMainThreadInlineQueuedAndFailuresToTheHandler) {
    std::vector<std::string> reported;
    TaskScheduler::SetUnobservedExceptionHandler([&](std::exception_ptr) { reported.push_back("x"); });
    bool ran = false;
    Async::ExecuteOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
    Async::ExecuteOnMainThread(nullptr);
    Async::ExecuteOnMainThread([] { throw InvalidOperationException("job"); });
    // One report covers both calls above: the empty job is dropped without a failure, and the
    // throwing one is caught before it can leave the call.
    EXPECT_EQ(reported.size(), 1u);
    long long at = -1;
    // Joining before the check means the worker has finished posting, so -1 shows that the job was
    // queued and not run on the worker. The next step then runs it in frame 1.
    std::thread([&] { Async::ExecuteOnMainThread([&] { at = Time::frameCount(); }); }).join();
    EXPECT_EQ(at, -1);
    StepFrame();
    EXPECT_EQ(at, 1);
}

// --- Countdowner

class CountdownerTest : public engine::testing::EngineTest {};

TEST_F(CountdownerTest, FiresRestartsAndDropsOvershoot) {
    // The counter starts at 0, not at 2, so the first frame with a positive time takes it below 0.
    Common::Countdowner c(2);
    int fired = 0;
    c.OnCountdown.Add([&] { ++fired; });
    StepFrame(0.016);
    EXPECT_TRUE(c.Countdown());  // a new one fires at once
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(c.CurrentTime01(), 1.0f);
    int frames = 0;
    do {
        StepFrame(0.5);
        ++frames;
    } while (!c.Countdown());
    EXPECT_EQ(frames, 5);  // more than 2 s must be counted: 2.0 left is not below 0
    c.Reset(1);
    StepFrame(1.5);
    EXPECT_TRUE(c.Countdown());
    EXPECT_FLOAT_EQ(c.CurrentTime01(), 1.0f);  // back at 1, not 0.5
}

TEST_F(CountdownerTest, ZeroFrameTimeNeverFiresAndHandlerDecidesNextPeriod) {
    Common::Countdowner c(1);
    SetTimeScale(0);
    StepFrame();
    // The counter stays at exactly 0, and only a value below 0 fires.
    EXPECT_FALSE(c.Countdown());
    SetTimeScale(1);
    // This runs inside Countdown after the counter was set back to 1. Were the restart done after
    // the event, it would overwrite the 0 and the second call below would return false.
    c.OnCountdown.Add([&] { c.ToZero(); });
    StepFrame();
    EXPECT_TRUE(c.Countdown());
    StepFrame();
    EXPECT_TRUE(c.Countdown());  // the handler zeroed the restart
}

// --- EventRepeater

class Repeater : public engine::testing::EngineTest {
protected:
    Common::EventRepeater* Make(float period, float delay) {
        auto* go = GameObject::Create("gun");
        // Kept inactive until the fields are set, because OnEnable works out the starting timer
        // from them: Make(0.1, 0.1) starts at 0, while Make(0.2, 0) starts at 0.2 and is due at
        // once.
        go->SetActive(false);
        auto* r = go->AddComponent<Common::EventRepeater>();
        r->_eventFrequency = period;
        r->_startDelay = delay;
        r->OnEvent.Add([this] { ++events; });
        go->SetActive(true);
        return r;
    }
    // Shared by all repeaters a test makes, so the counts below are sums.
    int events = 0;
};

TEST_F(Repeater, PeriodsCatchUpAndCarryTheRest) {
    auto* r = Make(0.1f, 0.1f);  // first event one period after enabling
    StepFrame(0.05);
    EXPECT_EQ(events, 0);
    StepFrame(0.05);
    EXPECT_EQ(events, 1);
    // The timer was at 0 after the last event, so 0.35 / 0.1 rounds down to three more events and
    // leaves 0.05.
    StepFrame(0.35);
    EXPECT_EQ(events, 4);
    EXPECT_NEAR(r->eventTimer(), 0.05f, 1e-5f);
}

TEST_F(Repeater, StartDelayDisableFreezesAndZeroPeriodIsSilent) {
    auto* r = Make(0.2f, 0);
    StepFrame(0.01);
    EXPECT_EQ(events, 1);  // no delay: the first frame after enabling
    r->SetEnabled(false);
    StepFrame(1);
    EXPECT_EQ(events, 1);
    r->SetEnabled(true);  // restarts the period
    StepFrame(0.01);
    EXPECT_EQ(events, 2);
    // The first repeater is still enabled but holds only about 0.01 of its 0.2 s period, so
    // neither one raises an event in these frames.
    Make(0, 0);
    StepFrames(3);
    EXPECT_EQ(events, 2);
    r->_startDelay = 5;
    // Clamps the delay of 5 to the period of 0.2 and derives the rate as 1 / 0.2 = 5.
    r->OnValidate();
    EXPECT_FLOAT_EQ(r->_startDelay, 0.2f);
    EXPECT_FLOAT_EQ(r->_eventsPerSec, 5.0f);
}

// --- State

TEST(CommonState, EnterAndExitOnceEachWhileFlagReadsFalse) {
    Common::State s;
    std::vector<std::string> seen;
    s.OnEnter.Add([&] { seen.push_back(std::string("enter ") + (s.IsInState() ? "in" : "out")); });
    s.OnExit.Add([&] { seen.push_back(std::string("exit ") + (s.IsInState() ? "in" : "out")); });
    // Not entered yet, so this must leave no "exit" in the list.
    s.TryExitState();
    s.TryEnterState();
    s.TryEnterState();
    EXPECT_TRUE(s.IsInState());
    s.TryExitState();
    s.TryExitState();
    // The handlers read the flag themselves: enter is raised before it is set and exit after it is
    // cleared, so both see "out".
    EXPECT_EQ(seen, (std::vector<std::string>{"enter out", "exit out"}));
}

}  // namespace
