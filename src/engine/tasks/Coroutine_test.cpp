/*
 * Checks when frame routines and delayed calls run, by stepping the engine frame by frame and
 * reading a shared trace. Host behaviours and small coroutines append lines to the trace, many
 * tagged with the frame number, and the tests compare their order or their frames. The Routines_
 * fixture covers waits, nesting, stopping and failures; Invokes builds on it for calls scheduled
 * by name or as callables. Both begin at frame 1 with an empty trace, and the expected frame
 * numbers count from there.
 */
#include "engine/tasks/Coroutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Invoker.h"
#include "engine/tasks/Task.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Shared by all tests here, so SetUp has to empty it.
std::vector<std::string> trace;

class Host : public Behaviour {
public:
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    void Ping() { trace.push_back("Ping@" + std::to_string(Time::frameCount())); }
};

// Needs n + 1 resumes to end: Steps(2) writes on the first two and finishes on the third.
IEnumerator Steps(int n) {
    for (int i = 0; i < n; ++i) {
        trace.push_back("step" + std::to_string(i));
        co_yield nullptr;
    }
}

IEnumerator WaitThen(YieldInstruction wait, std::string tag) {
    co_yield std::move(wait);
    trace.push_back(tag + "@" + std::to_string(Time::frameCount()));
}

class Routines_ : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
        // Runs one frame so the host is already updating when a test begins; the second clear
        // drops the lines that frame wrote.
        StepFrame();
        trace.clear();
    }
    Host* host = nullptr;
};

// The second step lands between Update and LateUpdate, which fixes where the frame point sits in
// the frame.
TEST_F(Routines_, FirstStepIsInsideTheCallThenOnePerFrameAfterUpdate) {
    host->StartCoroutine(Steps(2));
    EXPECT_EQ(trace, (std::vector<std::string>{"step0"}));
    StepFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"step0", "Update", "step1", "LateUpdate"}));
}

TEST_F(Routines_, WaitKindsResumeAtTheirFrame) {
    struct Case {
        const char* tag;
        std::function<YieldInstruction()> wait;
        float scale;
        long long frame;  // frame of resumption with dt 0.25 from frame 1; -1 = not within 8
    } cases[] = {
        {"seconds", [] { return WaitForSeconds(0.5f); }, 1, 2},
        {"frozen", [] { return WaitForSeconds(0.5f); }, 0, -1},
        {"realtime", [] { return WaitForSecondsRealtime(0.5f); }, 0, 2},
        {"zero", [] { return WaitForSeconds(0); }, 1, 1},
        {"fixed", [] { return WaitForFixedUpdate(); }, 1, 1},
        {"eof", [] { return WaitForEndOfFrame(); }, 1, 1},
    };
    for (auto& c : cases) {
        trace.clear();
        SetTimeScale(c.scale);
        // Cases share one running clock, so frames are measured from each case's own start.
        long long base = Time::frameCount();
        host->StartCoroutine(WaitThen(c.wait(), c.tag));
        StepFrames(8, 0.25);
        long long at = -1;
        // Picks the line starting with the tag and reads the number after the @: in the first case
        // "seconds@3" with base 1 gives 2.
        for (auto& t : trace)
            if (t.rfind(c.tag, 0) == 0) at = std::stoll(t.substr(t.find('@') + 1)) - base;
        EXPECT_EQ(at, c.frame) << c.tag;
        // The frozen case is still waiting here and would resume during a later case once time is
        // scaled again.
        host->StopAllCoroutines();
    }
}

TEST_F(Routines_, WaitUntilAndCompletionPollEachFrame) {
    bool go = false;
    host->StartCoroutine(WaitThen(YieldInstruction(WaitUntilTrue{[&] { return go; }}), "until"));
    // The condition is polled and false in frames 2 and 3, then true in frame 4, hence until@4
    // below.
    StepFrames(2);
    go = true;
    StepFrame();
    // The routine wrote its line in this frame too, so a LateUpdate at the back shows that it ran
    // earlier in the frame.
    EXPECT_EQ(trace.back(), "LateUpdate");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "until@4"), trace.end());

    auto slow = []() -> Task<> { co_await Delay(100); };
    Task<> pending = slow();
    host->StartCoroutine(WaitThen(WaitForCompletion(pending), "task"));
    long long base = Time::frameCount();
    // Time since the start reaches 0.04, 0.08 and 0.12 s, so the third frame is the first past the
    // 100 ms delay.
    StepFrames(3, 0.04);
    long long at = -1;
    for (auto& t : trace)
        if (t.rfind("task@", 0) == 0) at = std::stoll(t.substr(5)) - base;
    EXPECT_EQ(at, 3);  // the delay ends at frame 3's update point; the routine sees it in phase 7
}

TEST_F(Routines_, NestedRoutineResumesItsParentWhenItEnds) {
    auto parent = []() -> IEnumerator {
        trace.push_back("parent before");
        // step0 runs inside StartCoroutine in frame 1, step1 in frame 2, and the child ends in
        // frame 3, where the parent goes on without losing a frame.
        co_yield Steps(2);
        trace.push_back("parent after@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(parent());
    StepFrames(3);
    std::vector<std::string> routine;
    for (auto& t : trace)
        if (t != "Update" && t != "LateUpdate") routine.push_back(t);
    EXPECT_EQ(routine, (std::vector<std::string>{"parent before", "step0", "step1", "parent after@3"}));
}

TEST_F(Routines_, StopRules) {
    struct Case {
        const char* what;
        std::function<void(Host*)> act;
        bool runs;
    } cases[] = {
        {"disable only", [](Host* h) { h->SetEnabled(false); }, true},
        {"deactivate", [](Host* h) { h->gameObject()->SetActive(false); }, false},
        {"destroy", [](Host* h) { Object::DestroyImmediate(h); }, false},
        {"stop all", [](Host* h) { h->StopAllCoroutines(); }, false},
    };
    for (auto& c : cases) {
        auto* h = GameObject::Create(c.what)->AddComponent<Host>();
        trace.clear();
        h->StartCoroutine(Steps(5));
        c.act(h);
        // Turning everything back on shows that a routine stopped by deactivation does not come
        // back with its object.
        if (!h->IsDestroyed() && !h->IsDestroyPending()) {
            h->SetEnabled(true);
            h->gameObject()->SetActive(true);
        }
        StepFrame();
        // step0 was written at the start, so step1 is the first sign of survival. The routine left
        // over from the first case writes step2 to step4 during the later ones and cannot be
        // mistaken for it.
        bool ran = std::find(trace.begin(), trace.end(), "step1") != trace.end();
        EXPECT_EQ(ran, c.runs) << c.what;
    }
}

TEST_F(Routines_, StopOneInactiveStartAndFailures) {
    Coroutine c = host->StartCoroutine(Steps(5));
    host->StopCoroutine(c);
    host->StopCoroutine(c);  // ended already: ignored
    EXPECT_FALSE(Routines::IsRunning(c));
    auto* off = GameObject::Create("sleeper");
    off->SetActive(false);
    auto* h = off->AddComponent<Host>();
    EXPECT_FALSE(h->StartCoroutine(Steps(1)));
    EXPECT_TRUE(
        logs().Contains("Coroutine couldn't be started because the the game object 'sleeper' is inactive!"));
    // Yields first, so the throw happens in StepFrame and not in StartCoroutine; the exception
    // must end up in the log without leaving the frame.
    auto boom = []() -> IEnumerator {
        co_yield nullptr;
        throw InvalidOperationException("routine broke");
    };
    Coroutine b = host->StartCoroutine(boom());
    StepFrame();
    EXPECT_FALSE(Routines::IsRunning(b));
    EXPECT_TRUE(logs().Contains("InvalidOperationException: routine broke"));
}

TEST_F(Routines_, StoppingOthersDuringAPassSkipsNobody) {
    auto* a = GameObject::Create("a")->AddComponent<Host>();
    auto* b = GameObject::Create("b")->AddComponent<Host>();
    // The victim is a parameter because parameters are copied into the coroutine's frame, while a
    // capture would live in the lambda object and die with it.
    auto killer = [](Host* victim) -> IEnumerator {
        co_yield nullptr;
        victim->gameObject()->SetActive(false);  // stops the victim's routine mid-pass
        trace.push_back("killer");
    };
    auto counter = [](std::string tag) -> IEnumerator {
        for (;;) {
            co_yield nullptr;
            trace.push_back(tag);
        }
    };
    auto* victim = GameObject::Create("v")->AddComponent<Host>();
    // Start order matters: victim, killer, after take slots 0, 1 and 2. If stopping the victim
    // erased it at once, "after" would slide to slot 1 and the pass, moving on to 2, would miss
    // it.
    victim->StartCoroutine(counter("victim"));
    a->StartCoroutine(killer(victim));
    b->StartCoroutine(counter("after"));
    trace.clear();
    StepFrame();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "killer"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "after"), trace.end());
    // The victim was stopped and the killer ran to its end, which leaves only the "after" counter.
    EXPECT_EQ(Routines::Count(), 1u);
}

// --- delayed calls

class Invokes : public Routines_ {
protected:
    void SetUp() override {
        Routines_::SetUp();
        // Registering again for each test only appends an entry; a call by name stops at the first
        // match, so Ping still runs once.
        MethodRegistry::Register<Host>("Ping", &Host::Ping);
    }
    std::vector<std::string> Pings() {
        std::vector<std::string> p;
        for (auto& t : trace)
            if (t.rfind("Ping", 0) == 0) p.push_back(t);
        return p;
    }
};

TEST_F(Invokes, DueAtTimePlusDelayNeverSynchronous) {
    host->Invoke("Ping", 0.5f);
    host->Invoke("Ping", 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(host->IsInvoking("Ping"));
    StepFrames(4, 0.25);
    // Frame 1 is at about 0.017 s. The zero delay is due at once but waits for frame 2; the other
    // is due at 0.517, reached in frame 3, so they fire by due time and not in the order
    // scheduled.
    EXPECT_EQ(Pings(), (std::vector<std::string>{"Ping@2", "Ping@3"}));
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(Invokes, RepeatingKeepsItsGridAndCancelStopsIt) {
    host->InvokeRepeating("Ping", 0.25f, 0.5f);
    StepFrames(6, 0.25);  // due at 1/60 + 0.25, + 0.75, + 1.25: frames 2, 4, 6
    EXPECT_EQ(Pings(), (std::vector<std::string>{"Ping@2", "Ping@4", "Ping@6"}));
    host->CancelInvoke("Ping");
    // These are frames 8 to 11; without the cancel the grid would have fired in 8 and 10.
    StepFrames(4, 0.25);
    EXPECT_EQ(Pings().size(), 3u);
}

TEST_F(Invokes, SurvivesDeactivationNotDestroyAndUnknownNamesLog) {
    host->Invoke("Ping", 0.1f);
    host->gameObject()->SetActive(false);
    StepFrame(0.25);
    // The call fired although its object was inactive, unlike a routine, which deactivation ends.
    EXPECT_EQ(Pings().size(), 1u);
    host->gameObject()->SetActive(true);
    host->Invoke("Ping", 0.1f);
    // Destroying the object takes its behaviour's pending call with it, so the count stays at 1.
    Object::DestroyImmediate(host->gameObject());
    StepFrames(2, 0.25);
    EXPECT_EQ(Pings().size(), 1u);
    auto* other = GameObject::Create("o")->AddComponent<Host>();
    // Pong was never registered, so Invoke logs the error and schedules nothing.
    other->Invoke("Pong", 1);
    EXPECT_TRUE(logs().Contains("Trying to Invoke method: Host.Pong couldn't be called."));
    int n = 0;
    // The callable form skips the registry; the name only serves to query or cancel it.
    other->Invoke(
        "count", [&] { ++n; }, 0.1f);
    StepFrame(0.25);
    EXPECT_EQ(n, 1);
}

}  // namespace
