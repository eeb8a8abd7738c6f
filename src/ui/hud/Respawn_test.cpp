/*
 * These tests drive the respawn screen frame by frame and check its digits, ring, visibility and
 * the number of times the waiting caller resumes. The fixture builds a RespawnField on top of a
 * RespawnCounter, and Respawn starts a coroutine that raises respawns when the screen's task
 * finishes. Most cases go through that awaited count, two of them with an early end from a second
 * thread. The last one runs the counter's frame-driven counts directly with a recording
 * advertisement object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Game.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/MainThread.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/ITolvernAD.h"
#include "support/EngineTest.h"
#include "ui/LevelSettings.h"
#include "ui/RespawnField.h"
#include "ui/hud/RespawnCounter.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

// Records the requested placements and drops the completion callback, so a test has to send the
// application's pause and resume itself to come back from an advertisement.
class OneAd : public ITolvernAD {
public:
    std::vector<std::string> placements;
    bool IsRewardReady() override { return true; }
    bool IsInterstitialReady() override { return true; }
    void ShowRewardedAd(const std::string&, std::function<void(bool)>) override {}
    void ShowInterstitial(const std::string& placement, std::function<void()>) override {
        placements.push_back(placement);
    }
};

class RespawnTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("Respawn");
        // The object stays inactive while its components are added and wired, and is switched on
        // last, when the references are in place.
        go->SetActive(false);
        counter = go->AddComponent<RespawnCounter>();
        counter->_circle = go->AddComponent<engine::Image>();
        for (auto& num : counter->_nums) {
            auto* digit = GameObject::Create("Digit");
            num = digit->AddComponent<CounterNum>();
            num->_text = digit->AddComponent<engine::Text>();
            num->_rectTransform = digit->transform();
            digit->SetActive(false);
        }
        field = go->AddComponent<RespawnField>();
        field->_counter = counter;
        field->_background = GameObject::Create("Background");
        field->_killField = GameObject::Create("KillField");
        field->_background->SetActive(false);
        field->_killField->SetActive(false);
        go->SetActive(true);
    }
    void TearDown() override {
        // Game::Ad may point at a OneAd on a test's stack, so it is cleared before the engine is
        // torn down.
        Game::Ad = nullptr;
        EngineTest::TearDown();
    }
    // Starts a respawn whose end counts into `respawns`, as the player's comeback does.
    void Respawn(float seconds) { Await(field->StartRespawnAsync(seconds)).Forget(); }
    // The increment runs only once the awaited task has finished, so respawns counts completed
    // respawns and not started ones.
    engine::Task<> Await(engine::Task<> respawn) {
        co_await respawn;
        ++respawns;
    }
    bool Shown() const { return field->_background->activeSelf() && field->_killField->activeSelf(); }
    RespawnCounter* counter = nullptr;
    RespawnField* field = nullptr;
    int respawns = 0;
};

// The digit is read before the first step, so "3" has to be there as soon as the respawn starts.
// At 60 frames a second the count takes about 180 frames; the limit of 200 keeps a count that
// never ends from hanging the test.
TEST_F(RespawnTest, CountsTheWholeSecondsDownWithTheRingThenCloses) {
    Respawn(3);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(field->IsCounting());
    std::vector<std::string> digits;
    float lowestRing = 1;
    for (int i = 0; i < 200 && respawns == 0; ++i) {
        const std::string& now = counter->_nums[0]->_text->text();
        if (digits.empty() || digits.back() != now) digits.push_back(now);
        lowestRing = std::min(lowestRing, counter->_circle->fillAmount);
        StepFrame();
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
    // One frame is 1/180 of the ring, so a value under 0.02 means it was seen within the last few
    // frames before the end.
    EXPECT_LT(lowestRing, 0.02f);
    EXPECT_EQ(respawns, 1);
    EXPECT_NEAR(engine::Time::time(), 3, 0.05);
    EXPECT_FALSE(Shown() || field->IsCounting());
    EXPECT_FALSE(counter->_nums[0]->gameObject()->activeSelf());
}

TEST_F(RespawnTest, APausedGameHoldsTheCount) {
    Respawn(3);
    SetTimeScale(0);
    // 600 frames would be ten seconds, far beyond the three of the count, yet at time scale 0 none
    // of it is used up.
    StepFrames(600);
    EXPECT_EQ(respawns, 0);
    EXPECT_EQ(counter->_nums[0]->_text->text(), "3");
    SetTimeScale(1);
    StepFrames(200);
    EXPECT_EQ(respawns, 1);
}

// Ended early on the main thread the screen goes at once and the caller resumes at the
// count's next frame; with nothing running an end does nothing, and hands nothing over.
TEST_F(RespawnTest, PrematureEndClosesAtOnceAndTheCallerResumesNextFrame) {
    field->ForcePrematureRespawn();
    EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
    EXPECT_FALSE(Shown());

    Respawn(10);
    // Four of the ten seconds pass, so the end comes in the middle of a running count.
    StepFrames(60 * 4);
    ASSERT_TRUE(Shown());
    field->ForcePrematureRespawn();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(counter->_nums[0]->gameObject()->activeSelf());
    // Closing the screen does not resume the caller; that waits for the frame in which the count
    // asks its stop function again.
    EXPECT_EQ(respawns, 0);
    StepFrame();
    EXPECT_EQ(respawns, 1);
    field->ForcePrematureRespawn();  // a late advertisement callback
    // 700 frames outlast the ten seconds first asked for, so a count still running underneath
    // would show up as a second respawn.
    StepFrames(700);
    EXPECT_EQ(respawns, 1);
    EXPECT_FALSE(Shown());
}

// From another thread the end only lowers the flag; the screen changes at the main thread's
// next turn.
TEST_F(RespawnTest, PrematureEndFromAnotherThreadIsHandedToTheMainThread) {
    Respawn(10);
    StepFrames(30);
    std::thread([this] { field->ForcePrematureRespawn(); }).join();
    EXPECT_TRUE(Shown()) << "nothing of the screen changed off the main thread";
    EXPECT_TRUE(field->IsStopped());
    EXPECT_EQ(engine::MainThread::PendingCount(), 1u);
    // This one step both runs the queued closing of the screen and lets the count see the lowered
    // flag.
    StepFrame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(respawns, 1);
}

// The count's own end raced by a premature end from a second thread: one respawn each time,
// the screen closed and nothing left waiting.
TEST_F(RespawnTest, RaceOfTheCountsEndAndAPrematureEndGivesOneRespawn) {
    // The fixed seed gives the same sequence of delays on each run, though the threads may still
    // interleave differently.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        respawns = 0;
        // A count of three frames: two are stepped before the other thread is released, so its
        // premature end falls close to the count's own.
        Respawn(3 / 60.0f);
        std::atomic<bool> go{false};
        const int spins = static_cast<int>(random() % 20000);
        std::thread other([&] {
            while (!go.load()) std::this_thread::yield();
            // The atomic counter serves as a short busy wait of varying length, which shifts the
            // moment of the call from round to round.
            std::atomic<int> spun{0};
            while (spun.fetch_add(1, std::memory_order_relaxed) < spins) {
            }
            field->ForcePrematureRespawn();
        });
        StepFrames(2);
        go.store(true);
        for (int i = 0; i < 4; ++i) StepFrame();
        // The thread uses locals of this round and must be joined before they go. The join also
        // precedes the ASSERT lines, which can leave the test early. The two further frames run
        // whatever the thread has queued.
        other.join();
        StepFrames(2);
        ASSERT_EQ(respawns, 1) << "round " << round;
        ASSERT_FALSE(Shown()) << "round " << round;
        ASSERT_TRUE(field->IsStopped());
        ASSERT_EQ(engine::MainThread::PendingCount(), 0u);
    }
}

// The frame-driven counts: the short one reports its end; the long one hands over to the
// after-death advertisement at its eighth second, closing an open settings window, and the
// return from the advertisement ends it.
TEST_F(RespawnTest, FrameDrivenCountsEndThemselvesOrByTheAdvertisement) {
    OneAd ad;
    Game::Ad = &ad;
    auto* settings = GameObject::Create("Settings")->AddComponent<LevelSettings>();
    counter->_levelSettings = settings;
    int done = 0;
    counter->SetOnCountDone([&] { ++done; });

    counter->StartSmallCounter();
    // Three seconds and five frames of slack, so rounding in the summed frame times cannot hide
    // the end.
    StepFrames(60 * 3 + 5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(counter->_nums[0]->gameObject()->activeSelf() || counter->_nums[1]->gameObject()->activeSelf());

    settings->Open();
    counter->StartLargeCounter();
    StepFrames(60);
    EXPECT_TRUE(ad.placements.empty());
    // 122 frames in all leave just under 8 of the 10 seconds, which rounds up to 8, the second of
    // the hand-over.
    StepFrames(62);
    EXPECT_EQ(ad.placements, std::vector<std::string>{"after_death"});
    EXPECT_FALSE(settings->IsOpened());
    EXPECT_TRUE(counter->IsShowingInterstitial());
    // Ten more seconds would use up the rest of the count if it were still running.
    StepFrames(600);
    EXPECT_EQ(done, 1) << "the long count has no end of its own";
    engine::ApplicationEvents::SendPause(true);
    engine::ApplicationEvents::SendPause(false);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(counter->IsShowingInterstitial());
}

}  // namespace
