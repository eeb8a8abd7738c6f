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

}  // namespace
}  // namespace engine
