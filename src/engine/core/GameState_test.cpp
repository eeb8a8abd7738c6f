#include "engine/core/GameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Engine.h"

namespace engine {
namespace {

// A type with a static per-type event, as the game's registries listen to.
struct Announcer {
    static inline StaticEvent<int> OnAdded;
};

// Reached through globals: the start-up and reset stay registered after this test ends.
std::vector<std::string>* gTrace = nullptr;
int gSeen = 0;
int gCounter = 0;
struct Registry {
    explicit Registry(int* seen) { Announcer::OnAdded.Add([seen](int v) { *seen += v; }); }
    ~Registry() {
        if (gTrace) gTrace->push_back("freed");
    }
};

// One reset clears static events, runs the resets and frees what start-up made, then starts the
// game again: the new registry hears the next announcement exactly once.
TEST(GameState, EngineResetClearsAndStartsTheGameAgain) {
    std::vector<std::string> trace;
    gTrace = &trace;
    int& seen = gSeen;
    int& counter = gCounter;
    seen = counter = 0;  // a second pass of the suite starts from nothing too
    // Registered for the rest of the run, as the game's set-up does; harmless to later tests.
    GameState::AddStartup([] {
        if (!gTrace) return;
        gTrace->push_back("start");
        GameState::Own(std::make_unique<Registry>(&gSeen));
    });
    GameState::AddReset([] {
        if (gTrace) gTrace->push_back("reset");
        gCounter = 0;
    });
    ASSERT_TRUE(GameState::Started());  // the test binary starts the game before any test
    Engine::Reset();
    EXPECT_EQ(trace, (std::vector<std::string>{"reset", "start"}));
    Announcer::OnAdded.Raise(2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(Announcer::OnAdded.Count(), 1);

    counter = 5;
    Announcer::OnAdded.Add([](int) { gSeen += 100; });  // a stray subscriber of one test
    trace.clear();
    Engine::Reset();
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"reset", "freed", "start"}));
    Announcer::OnAdded.Raise(1);
    EXPECT_EQ(seen, 3);  // the stray one and the old registry are gone
    gTrace = nullptr;
    Engine::Reset();
}

int gPlainRuns = 0;
int gLambdaRuns = 0;
int gCapturingRuns = 0;
int gRound = 0;  // each run of the test below counts only its own capturing hooks
void CountPlainRun() { ++gPlainRuns; }

// A set-up that runs again (a second pass of the suite, a game registered twice) adds no hook
// twice: the same function or the same lambda expression is kept once. A callable with state
// may differ from the one before, so each such registration is kept.
TEST(GameState, TheSameHookRegisteredAgainRunsOnce) {
    const int round = ++gRound;
    std::vector<bool> again;
    for (int i = 0; i < 2; ++i) {
        bool plainReset = GameState::AddReset(&CountPlainRun);
        bool lambda = GameState::AddReset([] { ++gLambdaRuns; });
        bool plainStart = GameState::AddStartup(&CountPlainRun);
        if (i == 1) again = {plainReset, lambda, plainStart};
        GameState::AddReset([round] {
            if (round == gRound) ++gCapturingRuns;
        });
    }
    EXPECT_EQ(again, (std::vector<bool>{false, false, false}));
    gPlainRuns = gLambdaRuns = gCapturingRuns = 0;
    Engine::Reset();
    EXPECT_EQ(gPlainRuns, 2);  // one reset and one start
    EXPECT_EQ(gLambdaRuns, 1);
    EXPECT_EQ(gCapturingRuns, 2);
    ++gRound;  // the hooks stay registered for the rest of the run, and count nothing more
}

}  // namespace
}  // namespace engine
