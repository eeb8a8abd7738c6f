/*
 * Runs the tower help in a small level with one enemy tower, one own tower and two teammates, and
 * checks when a push starts, whom it moves and when it ends. The fixture wires the helper by hand
 * through its setters instead of SignBotsForHelp, then each test moves the player and steps
 * frames. The help setting is global, so the fixture saves it and puts it back.
 */
#include "match/TowerHelper.h"

#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "match/CharactersController.h"
#include "support/NoPaintLayers.h"
#include "match/SpawnPoint.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "match/TowerTeleportPoint.h"
#include "support/BotLevel.h"

namespace {

using namespace Tolvern;
using engine::Vector3;

class TowerHelperTest : public engine::testing::BotLevelTest {
protected:
    void SetUp() override {
        BotLevelTest::SetUp();
        saved = GameSettings::Difficulty().TeammatesHelpPushTower;
        GameSettings::Difficulty().TeammatesHelpPushTower = true;
        engine::Templates::Register("HelpTower", [] {
            auto* go = engine::GameObject::Create("HelpTower");
            auto* paint = go->AddComponent<engine::testing::NoPaintLayers>();
            go->AddComponent<Tower>()->_towerPaint = paint;
            return go;
        });
        auto* go = engine::GameObject::Create("Towers");
        // The spawner is added while its object is inactive, so the prefab is set before
        // activation starts the component.
        go->SetActive(false);
        spawner = go->AddComponent<TowerSpawner>();
        spawner->_pool._prefab = engine::Template("HelpTower");
        go->SetActive(true);
        auto* point = engine::GameObject::Create("Base")->AddComponent<SpawnPoint>();
        point->SetTeam(Team::Team2);
        point->transform()->SetPosition({30, 0, 30});
        enemyTower = spawner->CreateTower(point);
        // The same spawn point serves both towers, moved and given the other team between the two
        // calls.
        point->SetTeam(Team::Team1);
        point->transform()->SetPosition({-30, 0, -30});
        spawner->CreateTower(point);

        auto* areaGo = engine::GameObject::Create("Teleport");
        areaGo->transform()->SetPosition({25, 0, 25});
        area = areaGo->AddComponent<TowerTeleportPoint>();
        area->_team = Team::Team2;
        area->_radius = 2;
        teleports[Team::Team2] = {area};

        roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
        // The player starts 5 units from its own tower, inside the help distance of 10, so the
        // first test also shows that own towers are skipped.
        player = SpawnBot({-30, 0, -25});
        mate1 = SpawnBot({-30, 0, 20});
        mate2 = SpawnBot({-20, 0, 0});
        // The player is a Bot in this list as well, so a wave moves it too. The area's centre is
        // about 7.1 from the enemy tower, still under 10, and the push goes on.
        roster->CurrentCharacters[Team::Team1] = {player, mate1, mate2};

        helper = engine::GameObject::Create("Help")->AddComponent<TowerHelper>();
        helper->_charactersController = roster;
        helper->_player = player;
        helper->_helpDistance = 10;
        // No owner is passed for either list; the fixture keeps the spawner and the map alive for
        // the helper.
        helper->SetTowers(&spawner->Items());
        helper->SetTeleportPoints(&teleports);
        helper->SetPlayerTeam(Team::Team1);
        // Must follow SetTowers, because the towers are counted here, and the setting above,
        // because it is read here.
        helper->EnableTowerHelper();
    }
    void TearDown() override {
        GameSettings::Difficulty().TeammatesHelpPushTower = saved;
        BotLevelTest::TearDown();
    }
    static bool NearArea(Bot* b) {
        const Vector3 p = b->transform()->position();
        // Accepts x and z from 24 to 26 with 0.01 of slack for rounding.
        return std::abs(p.x - 25) <= 1.01f && std::abs(p.z - 25) <= 1.01f;
    }
    bool saved = true;
    TowerSpawner* spawner = nullptr;
    Tower* enemyTower = nullptr;
    TowerTeleportPoint* area = nullptr;
    TowerHelper::TeleportMap teleports;
    CharactersController* roster = nullptr;
    Bot *player = nullptr, *mate1 = nullptr, *mate2 = nullptr;
    TowerHelper* helper = nullptr;
};

// Near an enemy tower the off-screen teammates (no level camera: all of them) are put next to
// it; staying there teleports nobody again; five seconds away end the push.
TEST_F(TowerHelperTest, ThePlayerNearAnEnemyTowerBringsTheTeammatesAndLeavingEndsIt) {
    StepFrame();
    EXPECT_EQ(helper->CurrentPushTower(), nullptr);
    // About 2.8 units from the enemy tower at (30, 0, 30).
    player->TeleportToPosition({28, 0, 28});
    StepFrame();
    ASSERT_EQ(helper->CurrentPushTower(), enemyTower);
    EXPECT_TRUE(NearArea(mate1));
    EXPECT_TRUE(NearArea(mate2));
    mate1->TeleportToPosition({-30, 0, 20});
    StepFrames(10);
    EXPECT_FALSE(NearArea(mate1));  // no second wave for the same tower
    player->TeleportToPosition({-30, 0, -25});
    // 240 frames at 60 a second are 4 s, short of the 5 s timeout; the 70 below bring it to about
    // 5.2 s.
    StepFrames(4 * 60);
    EXPECT_EQ(helper->CurrentPushTower(), enemyTower);
    StepFrames(70);
    EXPECT_EQ(helper->CurrentPushTower(), nullptr);
}

TEST_F(TowerHelperTest, NothingHappensWithTheSwitchOffOrAfterTheLevelHides) {
    GameSettings::Difficulty().TeammatesHelpPushTower = false;
    // The setting is read only in this call, so each change of it needs another one.
    helper->EnableTowerHelper();
    player->TeleportToPosition({28, 0, 28});
    StepFrames(2);
    EXPECT_EQ(helper->CurrentPushTower(), nullptr);
    EXPECT_FALSE(NearArea(mate1));
    GameSettings::Difficulty().TeammatesHelpPushTower = true;
    helper->EnableTowerHelper();
    // The player has stood near the tower all along, so one frame after enabling is enough to
    // start the push.
    StepFrame();
    EXPECT_EQ(helper->CurrentPushTower(), enemyTower);
    helper->TryRemoveCurrentPushTower(enemyTower);
    EXPECT_EQ(helper->CurrentPushTower(), nullptr);
    helper->OnHideLevel();
    EXPECT_FALSE(helper->IsEnabled());
}

}  // namespace
