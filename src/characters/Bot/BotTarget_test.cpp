#include "characters/Bot/BotTarget.h"

#include <gtest/gtest.h>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "support/BotLevel.h"

using namespace engine;
using namespace engine::testing;
using Tolvern::Bot;
using Tolvern::Team;

namespace {

// Hands out the place it is told and counts the questions.
class FakeProvider : public Tolvern::ITargetProvider {
public:
    Vector3 next;
    Tolvern::ITargetable* fight = nullptr;
    int fightQueries = 0, moveQueries = 0;
    void SetPlayerTeam(Team) override {}
    void SetPlayerPushTeam(Team) override {}
    Tolvern::TargetRef GetRandomTarget(Team, Vector3) override {
        ++moveQueries;
        return std::make_shared<Tolvern::TargetPlatformPoint>(next);
    }
    void EnableWinHack(bool) override {}
    Tolvern::ITargetable* TryGetCharacterTargetForTurret(Vector3, float, Team, Vector3, float) override { return nullptr; }
    Tolvern::ITargetable* TryGetTarget(Vector3, float, float, float, Team, Vector3) override {
        ++fightQueries;
        return fight;
    }
    Tolvern::ITargetable* TryGetCharacterTargetToken(Vector3, float) override { return nullptr; }
};

class BotTargetTest : public BotLevelTest {
protected:
    // A bot whose brain is stopped, so only the test drives its targets.
    Bot* StillBot(Vector3 at) {
        Bot* b = SpawnBot(at);
        b->StateMachine->Stop();
        auto p = std::make_unique<FakeProvider>();
        provider = p.get();
        Tolvern::TargetProvider::SetCurrent(std::move(p));
        return b;
    }
    FakeProvider* provider = nullptr;
};

TEST_F(BotTargetTest, AMoveTargetNearerThanFifteenIsReplacedOneAtFifteenKept) {
    Bot* bot = StillBot({-20, 0, -20});
    Vector3 p = bot->transform()->position();
    auto* target = bot->BotTarget();
    struct Case {
        float distance;
        bool redrawn;
    } cases[] = {{14.9f, true}, {15.0f, false}, {30, false}};
    for (const Case& c : cases) {
        provider->next = p + Vector3(0, 0, c.distance);
        target->GetNewMoveTarget();
        int before = provider->moveQueries;
        target->TryUpdateMoveTarget();
        EXPECT_EQ(provider->moveQueries - before, c.redrawn ? 1 : 0) << c.distance;
    }
}

TEST_F(BotTargetTest, SwitchingTargetingRaisesChangesAndTheFightDelayOnlyCountsOnce) {
    Bot* bot = StillBot({-20, 0, -20});
    auto* target = bot->BotTarget();
    int changes = 0;
    target->OnFightTargetChanged.Add([&] { ++changes; });
    target->EnableFightTarget(false);
    target->EnableFightTarget(true);
    EXPECT_EQ(changes, 2);
    target->_fightTargetUpdateTime = 0;
    FightDummy dummy;
    provider->fight = &dummy;
    int calls = 0;
    while (!target->HasFightTarget() && calls < 100) {
        StepFrame();
        target->TryUpdateFightTarget();
        ++calls;
    }
    EXPECT_EQ(calls, 30);  // 0.5 s of frame time, one frame per call
    EXPECT_EQ(provider->fightQueries, 1);
    for (int i = 0; i < 5; ++i) target->TryUpdateFightTarget();
    EXPECT_EQ(provider->fightQueries, 6);  // from then on, every call asks
    dummy.alive = false;
    provider->fight = nullptr;
    target->TryUpdateFightTarget();
    EXPECT_FALSE(target->HasFightTarget());
}

// The character a bot fights is destroyed (as the player's object is when it leaves for good):
// the bot holds no fight target, instead of a freed one.
TEST_F(BotTargetTest, AFightTargetDestroyedWhileAimedAtReadsNone) {
    Bot* bot = StillBot({-20, 0, -20});
    Bot* enemy = SpawnBot({-15, 0, -20});
    enemy->StateMachine->Stop();
    auto* target = bot->BotTarget();
    provider->fight = enemy;
    target->_fightTargetUpdateTime = target->_fightTargetUpdateFrequency;
    target->TryUpdateFightTarget();
    ASSERT_EQ(target->FightTarget(), enemy);
    provider->fight = nullptr;
    engine::Object::DestroyImmediate(enemy->gameObject());
    EXPECT_EQ(target->FightTarget(), nullptr);
    EXPECT_FALSE(target->HasFightTarget());
    target->EvaluateTargets();
    StepFrames(3);
    EXPECT_EQ(target->FightTarget(), nullptr);
}

TEST_F(BotTargetTest, FleesInACrowdedMatchByHealthBands) {
    Bot* bot = StillBot({-20, 0, -20});
    auto* preservation = bot->GetComponent<Tolvern::BotPreservation>();
    preservation->_preservationSteps = {50, 30, 10};
    preservation->_preservationChances = {100, 100, 100};
    std::vector<std::unique_ptr<FightDummy>> crowd;
    auto populate = [&](int n) {
        Tolvern::Targets::_().Characters().Clear();
        crowd.clear();
        for (int i = 0; i < n; ++i) {
            crowd.push_back(std::make_unique<FightDummy>());
            Tolvern::Targets::_().Characters().Add(crowd.back().get());
        }
    };
    populate(12);
    Tolvern::PreservationEnabler enabler;
    enabler.OnCharacterCreated(bot);
    ASSERT_TRUE(preservation->enabled());
    EXPECT_TRUE(logs().Contains("LIFE PRESERVATION - ON"));
    // The health raises its change before it applies it, so the flight reaction reads the
    // health as it was before each change; set it quietly and run the handler, as the next
    // change would.
    auto health = [&](float percent) {
        bot->Health()->SetCurrent01(percent / 100);
        preservation->SetHealthPercent(0);
    };
    auto* target = bot->BotTarget();
    struct Step {
        float percent;
        bool fleeing;
    } steps[] = {{40, true}, {20, true}, {35, false}, {20, true}, {60, false}};
    for (const Step& s : steps) {
        health(s.percent);
        EXPECT_EQ(preservation->_isPreservating, s.fleeing) << s.percent;
        EXPECT_EQ(target->IsFightTargetEnabled(), !s.fleeing) << s.percent;
    }
    EXPECT_EQ(preservation->CalculatePreservationIndex(30), -1);
    EXPECT_EQ(preservation->CalculatePreservationIndex(60), -1);
    EXPECT_EQ(preservation->CalculatePreservationIndex(5), 2);
    health(20);
    ASSERT_TRUE(preservation->_isPreservating);
    preservation->TryDisablePreservation(30);  // exactly on a step: no band, so the flight ends
    EXPECT_FALSE(preservation->_isPreservating);

    // With 8 characters a flight ends at the next health change, whatever the health.
    populate(8);
    health(100);
    health(40);
    EXPECT_TRUE(preservation->_isPreservating);
    health(39);
    EXPECT_FALSE(preservation->_isPreservating);
    // Fewer than 4: never.
    populate(3);
    health(100);
    health(20);
    EXPECT_FALSE(preservation->_isPreservating);
    // Through the health's own event: a drain from 100 to 40 is judged at 100.
    populate(12);
    health(100);
    bot->Health()->Drain(60);
    EXPECT_FALSE(preservation->_isPreservating);
    bot->Health()->Drain(1);  // judged at 40: band 0
    EXPECT_TRUE(preservation->_isPreservating);
    preservation->SetEnabled(false);
    EXPECT_TRUE(logs().Contains("Preservation off"));
    populate(0);
}

TEST_F(BotTargetTest, StuckFiresAfterThreeStillSecondsAndAgainThreeLater) {
    auto* go = GameObject::Create("stuck");
    auto* stuck = go->AddComponent<Tolvern::ImStuck>();
    int fired = 0;
    stuck->_onStuck.AddPersistent(Handle<Tolvern::ImStuck>(stuck), [&] { ++fired; });
    StepFrames(179);
    EXPECT_EQ(fired, 0);
    StepFrames(3);
    EXPECT_EQ(fired, 1);
    StepFrames(180);
    EXPECT_EQ(fired, 2);
    go->transform()->SetPosition({0, 0, 0.01f});
    StepFrames(170);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(logs().Contains("ImStuck stuck"));
}

}  // namespace
