#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Tasks : public engine::testing::EngineTest {};

// Frame at which a wait resumed, and where in the frame (before or after Update).
struct Resumed {
    long long frame = -1;
    bool beforeUpdate = false;
};
bool updateRanThisFrame = false;
class UpdateMark : public Behaviour {
public:
    void Update() override { updateRanThisFrame = true; }
};

template <class A>
Task<> Mark(A awaitable, Resumed& out) {
    co_await awaitable;
    out.frame = Time::frameCount();
    out.beforeUpdate = !updateRanThisFrame;
}

TEST_F(Tasks, StartsEagerlyAndAwaitsInOrder) {
    std::vector<std::string> order;
    auto inner = [&]() -> Task<int> {
        order.push_back("inner start");
        co_await NextFrame();
        order.push_back("inner done");
        co_return 7;
    };
    Task<int> shared = inner();
    auto waiter = [&](std::string name) -> Task<> {
        int v = co_await shared;
        order.push_back(name + " " + std::to_string(v));
    };
    auto w1 = waiter("first");
    auto w2 = waiter("second");
    EXPECT_EQ(order, (std::vector<std::string>{"inner start"}));
    StepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"inner start", "inner done", "first 7", "second 7"}));
    EXPECT_TRUE(w1.IsCompletedSuccessfully() && w2.IsCompleted());
    auto late = waiter("late");  // a completed task continues at once
    EXPECT_EQ(order.back(), "late 7");
}

TEST_F(Tasks, ResumptionPointsWithinTheFrame) {
    GameObject::Create("m")->AddComponent<UpdateMark>();
    AddPhaseCallback(FramePhase::Input, [] { updateRanThisFrame = false; });
    StepFrame();
    Resumed yield, next, eof, fixed;
    auto a = Mark(Yield(), yield);
    auto b = Mark(NextFrame(), next);
    auto c = Mark(EndOfFrame(), eof);
    auto d = Mark(NextFixedStep(), fixed);
    EXPECT_EQ(yield.frame, -1);  // nothing is synchronous
    StepFrame(0.02);
    EXPECT_EQ(yield.frame, 2);
    EXPECT_TRUE(yield.beforeUpdate);  // continuations precede Update
    EXPECT_EQ(next.frame, 2);
    EXPECT_EQ(eof.frame, 2);
    EXPECT_FALSE(eof.beforeUpdate);
    EXPECT_EQ(fixed.frame, 2);
    EXPECT_TRUE(fixed.beforeUpdate);
}

TEST_F(Tasks, NextFrameFromInsideAnUpdatePointWaitsAFrame) {
    Resumed r;
    // Coroutine lambdas are kept in a variable: the frame refers to the closure's captures.
    auto body = [&]() -> Task<> {
        co_await Yield();
        long long at = Time::frameCount();
        co_await NextFrame();
        r.frame = Time::frameCount() - at;
    };
    auto t = body();
    StepFrames(3);
    EXPECT_EQ(r.frame, 1);
}

TEST_F(Tasks, DelaySumsFrameTimesFromTheNextFrame) {
    struct Case {
        int ms;
        DelayType type;
        float scale;
        double dt;
        int frames;  // -1: not within 8 frames
    } cases[] = {
        {500, DelayType::Scaled, 1, 0.25, 2},    {600, DelayType::Scaled, 1, 0.25, 3},
        {0, DelayType::Scaled, 1, 0.25, 1},      {-20, DelayType::Scaled, 0, 0.25, 1},
        {250, DelayType::Scaled, 0, 0.25, -1},   {250, DelayType::Unscaled, 0, 0.25, 1},
        {500, DelayType::Scaled, 0.5f, 0.25, 4}, {125, DelayType::Unscaled, 2, 0.125, 1},
    };
    for (auto& c : cases) {
        Engine::Reset();
        SetTimeScale(c.scale);
        StepFrame(c.dt);  // the call's own frame is never counted
        Resumed r;
        auto t = Mark(Delay(c.ms, c.type), r);
        long long start = Time::frameCount();
        StepFrames(8, c.dt);
        long long took = r.frame < 0 ? -1 : r.frame - start;
        EXPECT_EQ(took, c.frames) << c.ms << " ms at scale " << c.scale;
    }
}

TEST_F(Tasks, WaitUntilAndWhilePollAtUpdatePoints) {
    int polls = 0;
    bool open = false;
    Resumed until, whileR;
    auto a = Mark(WaitUntil([&] {
                      ++polls;
                      return open;
                  }),
                  until);
    auto b = Mark(WaitWhile([&] { return !open; }), whileR);
    StepFrames(2);
    EXPECT_EQ(until.frame, -1);
    open = true;
    StepFrame();
    EXPECT_EQ(until.frame, 3);
    EXPECT_EQ(whileR.frame, 3);
    EXPECT_EQ(polls, 4);  // once when awaited, then once per frame
    Resumed now;
    auto c = Mark(WaitUntil([] { return true; }), now);
    EXPECT_EQ(now.frame, 3);  // already true: no wait
}

TEST_F(Tasks, FailuresReachTheAwaiterAndUnobservedOnesTheHandler) {
    std::vector<std::string> reported;
    TaskScheduler::SetUnobservedExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception& ex) {
            reported.push_back(ex.Message());
        }
    });
    auto failing = [](std::string msg) -> Task<int> {
        co_await NextFrame();
        throw InvalidOperationException(msg);
    };
    std::string caught;
    auto awaitingBody = [&]() -> Task<> {
        try {
            co_await failing("seen");
        } catch (const InvalidOperationException& e) {
            caught = e.Message();
        }
    };
    auto awaiting = awaitingBody();
    { auto dropped = failing("dropped"); }  // reported when it fails with nobody holding it
    auto held = failing("held");            // reported when the last reference goes
    failing("forgotten").Forget();
    auto cancelled = []() -> Task<> {
        co_await NextFrame();
        throw OperationCanceledException();
    }();
    StepFrame();
    EXPECT_EQ(caught, "seen");
    EXPECT_EQ(reported, (std::vector<std::string>{"dropped", "forgotten"}));
    held = Task<int>();
    EXPECT_EQ(reported.back(), "held");
    EXPECT_TRUE(cancelled.IsCanceled());
    cancelled = Task<>();
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(Tasks, DefaultHandlerLogsTheException) {
    []() -> Task<> {
        co_await NextFrame();
        throw FormatException("bad text");
    }()
                .Forget();
    StepFrame();
    EXPECT_TRUE(logs().Contains("FormatException: bad text"));
}

// The object that kept an awaited task goes away (or another takes its storage) while the
// awaiter waits: the wait holds the task itself, so the awaiter gets that task's own result.
TEST_F(Tasks, AwaitingHoldsTheTaskNotTheObjectThatKeptIt) {
    struct Owner {
        Task<int> pending;
    };
    auto produce = [](int v) -> Task<int> {
        co_await NextFrame();
        co_return v;
    };
    auto waitOn = [](Owner* owner, int* out) -> Task<> { *out = co_await owner->pending; };

    int fromFreed = 0;
    auto freed = std::make_unique<Owner>();
    freed->pending = produce(7);
    auto a = waitOn(freed.get(), &fromFreed);
    freed.reset();

    int fromReused = 0;
    std::optional<Owner> slot;
    slot.emplace().pending = produce(8);
    auto b = waitOn(&*slot, &fromReused);
    slot.reset();
    slot.emplace().pending = FromResult(99);

    StepFrame();
    EXPECT_EQ(fromFreed, 7);
    EXPECT_EQ(fromReused, 8);
    EXPECT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully());
}

// Each link awaits the one before; the first completes at the update point and the whole chain
// completes from there without the stack growing with its length.
TEST_F(Tasks, ALongCompletionChainCompletesInBoundedStack) {
    constexpr int kLinks = 100000;
    std::vector<Task<int>> chain;
    chain.reserve(kLinks + 1);
    chain.push_back([]() -> Task<int> {
        co_await NextFrame();
        co_return 0;
    }());
    auto link = [](const Task<int>& before) -> Task<int> { co_return co_await before + 1; };
    for (int i = 0; i < kLinks; ++i) chain.push_back(link(chain.back()));
    EXPECT_FALSE(chain.back().IsCompleted());
    StepFrame();
    ASSERT_TRUE(chain.back().IsCompletedSuccessfully());
    EXPECT_EQ(chain.back().Result(), kLinks);

    // A second awaiter on every link still runs after the rest of the chain its first awaiter
    // carried on, as with short chains: the deepest link's note comes first.
    constexpr int kNoted = 1000;
    std::vector<Task<int>> noted;
    noted.reserve(kNoted);
    noted.push_back([]() -> Task<int> {
        co_await NextFrame();
        co_return 0;
    }());
    std::vector<int> notes;
    auto note = [](const Task<int>& t, std::vector<int>* out) -> Task<> { out->push_back(co_await t); };
    std::vector<Task<>> notesTaken;
    for (int i = 1; i < kNoted; ++i) {
        noted.push_back(link(noted.back()));
        notesTaken.push_back(note(noted[i - 1], &notes));
    }
    StepFrame();
    ASSERT_EQ(notes.size(), size_t(kNoted - 1));
    EXPECT_EQ(notes.front(), kNoted - 2);
    EXPECT_TRUE(std::is_sorted(notes.rbegin(), notes.rend()));
}

struct DestructorFlag {
    bool* flag;
    ~DestructorFlag() { *flag = true; }
};

TEST_F(Tasks, NeverAndAbandonedWaitsAreFreedAtResetWithoutResuming) {
    bool freedNever = false, freedDelay = false, resumed = false;
    [](bool* freed, bool* resumed) -> Task<> {
        DestructorFlag f{freed};
        co_await Never();
        *resumed = true;
    }(&freedNever, &resumed);
    Task<> held = [](bool* freed, bool* resumed) -> Task<> {
        DestructorFlag f{freed};
        co_await Delay(100000);
        *resumed = true;
    }(&freedDelay, &resumed);
    StepFrames(3);
    Engine::Reset();
    EXPECT_TRUE(freedNever);
    EXPECT_FALSE(freedDelay);  // still held; freed when released
    held = Task<>();
    EXPECT_TRUE(freedDelay);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(Tasks, HandOffFromAWorkerResumesAtTheNextUpdatePoint) {
    std::atomic<bool> onWorker{false};
    bool mainAfter = false;
    long long ranAt = -1;
    auto inlineBody = []() -> Task<> {
        co_await SwitchToMainThread();  // already on main: inline
        EXPECT_TRUE(MainThread::IsMainThread());
    };
    auto t = inlineBody();
    EXPECT_TRUE(t.IsCompleted());
    std::thread worker([&] {
        onWorker = !MainThread::IsMainThread();
        ExecuteOnMainThread([&] { ranAt = Time::frameCount(); });
        [](bool* out) -> Task<> {
            co_await SwitchToMainThread();
            *out = MainThread::IsMainThread();
        }(&mainAfter);
    });
    worker.join();
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(ranAt, -1);
    StepFrame();
    EXPECT_EQ(ranAt, 1);
    EXPECT_TRUE(mainAfter);
}

}  // namespace

TEST_F(Tasks, AnEndedFrameIsReusedByTheNextTaskOfItsSizeAndGivenBackAtReset) {
    // Each run notes where its frame holds a local that lives across the wait.
    auto run = [](const void** where, int* done) -> Task<> {
        int local = 0;
        *where = &local;
        co_await NextFrame();
        *done += ++local;
    };
    int done = 0;
    const void* first = nullptr;
    const void* second = nullptr;
    run(&first, &done);
    StepFrames(1);
    ASSERT_EQ(done, 1);
    const size_t kept = detail::KeptFrameCount();
    EXPECT_GE(kept, 1u);
    run(&second, &done);
    EXPECT_EQ(second, first);  // the ended frame's memory, taken back
    EXPECT_EQ(detail::KeptFrameCount(), kept - 1);
    StepFrames(1);
    EXPECT_EQ(done, 2);  // a reused frame starts as fresh as a new one
    TaskScheduler::Reset();
    EXPECT_EQ(detail::KeptFrameCount(), 0u);
}
