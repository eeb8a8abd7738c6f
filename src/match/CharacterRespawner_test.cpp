#include "match/CharacterRespawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/Level.h"
#include "match/LevelController.h"
#include "support/BotLevel.h"
#include "support/LogCapture.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

// A real bot on the probe level, dying by its health and brought back by the respawner at its
// team's spawn point of the current level.
class BotRespawnTest : public engine::testing::BotLevelTest {
protected:
    void SetUp() override {
        BotLevelTest::SetUp();
        auto* root = GameObject::Create("Level");
        auto* level = root->AddComponent<Level>();
        auto* pointGo = GameObject::Create("Spawn Team2");
        pointGo->transform()->SetParent(root->transform());
        pointGo->transform()->SetPosition(kSpawn);
        auto* point = pointGo->AddComponent<PlayerPoint>();
        point->SetTeam(kTeam);  // not the player's: only the distance rule applies
        point->_randomizePosition = false;
        level->Init();
        LevelController::SetCurrentLevel(level);
        respawner = GameObject::Create("Respawner")->AddComponent<CharacterRespawner>();
        respawner->_onCharacterRespawn.AddListener([this](ICharacter* c) {
            respawned.push_back(c);
            respawnedAt.push_back(dynamic_cast<Bot*>(c)->transform()->position());
        });
    }
    // Drains the bot's health and waits for its state machine to call the death.
    void Die(Bot* bot) {
        bot->Health()->Drain(1000);
        ASSERT_GT(StepUntil([&] { return !bot->IsAlive(); }, 10), 0);
    }
    static constexpr Vector3 kSpawn{-30, 0, -30};
    static constexpr Team kTeam = Team::Team2;
    CharacterRespawner* respawner = nullptr;
    std::vector<ICharacter*> respawned;
    std::vector<Vector3> respawnedAt;
};

// Far from its point (more than 25 units) the bot is back after 3 s, standing on the point,
// alive with full health and running again; it waits hidden meanwhile.
TEST_F(BotRespawnTest, ABotDyingFarFromItsPointIsBackThereAfterThreeSeconds) {
    Bot* bot = SpawnBot({30, 0, 30}, kTeam);
    bot->OnDead().Add([this](ICharacter* c) { respawner->RespawnBot(c); });
    engine::testing::LogCapture log;
    Die(bot);
    EXPECT_FALSE(bot->gameObject()->activeSelf());
    StepFrames(170);  // 2.83 s
    EXPECT_FALSE(bot->IsAlive());
    EXPECT_TRUE(respawned.empty());
    ASSERT_GT(StepUntil([&] { return bot->IsAlive(); }, 20), 0);
    EXPECT_TRUE(bot->gameObject()->activeSelf());
    ASSERT_EQ(respawnedAt.size(), 1u);
    // On the point; its height is the nav mesh's, on which the agent stands.
    EXPECT_NEAR(respawnedAt[0].x, kSpawn.x, 0.01f);
    EXPECT_NEAR(respawnedAt[0].z, kSpawn.z, 0.01f);
    EXPECT_NEAR(respawnedAt[0].y, kSpawn.y, 0.5f);
    EXPECT_FLOAT_EQ(bot->Health()->Current01(), 1);
    EXPECT_EQ(respawned, (std::vector<ICharacter*>{bot}));
    EXPECT_TRUE(log.Contains("<color=yellow>设置" + bot->gameObject()->name() + "位置："));
    StepFrames(12);
    EXPECT_NE(State(bot), "BotDeadState");
}

// A bot taken out of the match while it waits stays dead; one dying close to its point waits
// the long 10 s.
TEST_F(BotRespawnTest, RemovedBotStaysDeadAndNearDeathWaitsTenSeconds) {
    Bot* removed = SpawnBot({30, 0, 30}, kTeam);
    Bot* near = SpawnBot({-25, 0, -30}, kTeam);
    for (Bot* b : {removed, near}) b->OnDead().Add([this](ICharacter* c) { respawner->RespawnBot(c); });
    Die(removed);
    Die(near);
    removed->DisableCharacter();
    StepFrames(9 * 60);
    EXPECT_FALSE(near->IsAlive());
    StepFrames(70);
    EXPECT_TRUE(near->IsAlive());
    EXPECT_FALSE(removed->IsAlive());
    EXPECT_EQ(respawned, (std::vector<ICharacter*>{near}));
}

}  // namespace
