// Matches in the main scene as the headless game builds it, with its player (the game's weapon
// content made for the run): what the scene gives the match's components shows in play.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/CharacterTokenHandler.h"
#include "characters/CharcterStatsManager.h"
#include "core/Bootstrap.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/GameSettings.h"
#include "economy/ShopItem.h"
#include "engine/net/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "match/BattleRoyalOffMode.h"
#include "match/CharacterRespawner.h"
#include "match/CharactersController.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/RbTokenContainer.h"
#include "match/RBBoxToken.h"
#include "match/Targets.h"
#include "match/Tower.h"
#include "match/TowerHelper.h"
#include "match/TowerSpawner.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "ui/UIController.h"
#include "support/EngineTest.h"
#include "ui/CameraFollow.h"
#include "ui/CamerasController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

class MatchRoadTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedHelp = GameSettings::Difficulty().TeammatesHelpPushTower;
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        // As the headless game starts: the weapons' content, then the player's gun choice.
        Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
        WeaponManager::Init(content->Guns(), nullptr);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        modes = GameModeLoader::Instance();
        roster = CharactersController::Instance();
        ASSERT_TRUE(modes && roster);
    }
    void TearDown() override {
        GameSettings::Difficulty().TeammatesHelpPushTower = savedHelp;
        EngineTest::TearDown();
    }
    template <class F>
    int Run(int limit, F done) {
        int n = 0;
        for (; n < limit && !done(); ++n) StepFrame();
        return n;
    }
    void StartTeamBrawl() {
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        modes->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        Run(900, [&] { return timer->IsCounting(); });
        ASSERT_TRUE(timer->IsCounting());
    }
    static Tower* TowerOf(Team team) {
        TowerSpawner* spawner = TowerSpawner::Current();
        for (int i = 0; spawner && i < spawner->Items().Count(); ++i)
            if (spawner->Items()[i]->Team() == team) return spawner->Items()[i];
        return nullptr;
    }
    // The level camera, left where it sees none of the level.
    static void LookAway() {
        if (auto* follow = engine::FindObjectOfType<CameraFollow>(true)) follow->SetEnabled(false);
        CamerasController::GetLevelCamera()->transform()->SetPosition({5000, 500, 5000});
    }

    bool savedHelp = false;
    GameModeLoader* modes = nullptr;
    CharactersController* roster = nullptr;
};

// The scene locator holds the references the match code reaches through it.
TEST_F(MatchRoadTest, TheLocatorHoldsTheSceneReferences) {
    Bootstrap* b = Bootstrap::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->CharcterStatsManager, CharcterStatsManager::Current.Get());
    ASSERT_NE(b->CharcterStatsManager, nullptr);
    EXPECT_EQ(b->CharcterStatsManager->_winRank, b->WinRank);
    EXPECT_EQ(roster->_characterStatsManager, b->CharcterStatsManager);
    // The health card is the catalogue's health loot item: its level sets the player's health.
    ShopItem* card = b->CharcterStatsManager->_playerSO;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetLevel(), 0);
    const float base = b->CharcterStatsManager->GetPlayerStats();
    card->SetLevel(2);
    EXPECT_FLOAT_EQ(b->CharcterStatsManager->GetPlayerStats(), base * 2);
    card->SetLevel(0);
    ASSERT_NE(b->InputInit, nullptr);
    EXPECT_EQ(b->InputInit->_defaultPlayer, InputInit::Player.Get());
    EXPECT_NE(b->CameraShake, nullptr);
}

// The player walks up to an enemy tower: the teammates the camera does not see come to the
// tower's teleport area and go for that tower; the player's respawn ends the push; the level's
// unload switches the help off before the towers go.
TEST_F(MatchRoadTest, TeamBrawlTeammatesComeToHelpThePlayerPushATower) {
    GameSettings::Difficulty().TeammatesHelpPushTower = true;
    StartTeamBrawl();
    Player* player = InputInit::Player.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(roster->CurrentCharacters[Team::Team1][0], player);
    auto* helper = engine::FindObjectOfType<TowerHelper>(true);
    Tower* enemy = TowerOf(Team::Team2);
    ASSERT_TRUE(helper && enemy);
    EXPECT_TRUE(helper->IsEnabled());

    LookAway();
    const engine::Vector3 area{64, 0, 0};  // the level's Team2 teleport area, radius 4
    player->transform()->SetPosition(enemy->Position() + engine::Vector3(-8, 0, 0));
    StepFrame();
    EXPECT_EQ(helper->CurrentPushTower(), enemy);
    auto* provider = dynamic_cast<TeamBrawlTargetAI*>(TargetProvider::Current());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->PlayerPushTeam(), Team::Team2);
    const auto& mates = roster->CurrentCharacters[Team::Team1];
    for (size_t i = 1; i < mates.size(); ++i) {
        const engine::Vector3 at = dynamic_cast<Character*>(mates[i])->transform()->position();
        EXPECT_LE(std::abs(at.x - area.x), 2.01f) << i;
        EXPECT_LE(std::abs(at.z - area.z), 2.01f) << i;
    }

    // A teammate that respawns at its base during the push joins it at once.
    auto* respawner = engine::FindObjectOfType<CharacterRespawner>(true);
    auto* mate = dynamic_cast<Character*>(mates[1]);
    mate->transform()->SetPosition({0, 0, -60});
    respawner->RespawnCharacter(mate);
    EXPECT_LE(std::abs(mate->transform()->position().x - area.x), 2.01f);
    EXPECT_LE(std::abs(mate->transform()->position().z - area.z), 2.01f);

    // Back at its base after a respawn: the push is over.
    respawner->RespawnCharacter(player);
    EXPECT_EQ(helper->CurrentPushTower(), nullptr);
    EXPECT_EQ(provider->PlayerPushTeam(), Team::Neutral);

    // Pushing again, the level unloads: the help stops at the hide, while the towers exist.
    player->transform()->SetPosition(enemy->Position() + engine::Vector3(-8, 0, 0));
    StepFrame();
    ASSERT_EQ(helper->CurrentPushTower(), enemy);
    LevelController* levels = engine::FindObjectOfType<LevelController>(true);
    levels->UnloadLevel();
    EXPECT_FALSE(helper->IsEnabled());
    EXPECT_EQ(helper->CurrentPushTower(), nullptr);
    Run(300, [] { return LevelController::CurrentLevel() == nullptr; });
    StepFrames(5);
    EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
}

// A game whose weapon items were never set up still builds its whole roster: the player gets
// the pistol, with one line.
TEST_F(MatchRoadTest, WithoutAChosenGunThePlayerPlaysWithThePistol) {
    WeaponManager::ResetStatics();
    StartTeamBrawl();
    Player* player = InputInit::Player.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Targets::_().Characters().Count(), 20);
    ASSERT_NE(player->Weapon(), nullptr);
    EXPECT_EQ(player->Weapon()->Type(), WeaponType::Pistol);
    EXPECT_EQ(logs().Count("Characters: no player weapon is set, the player gets the pistol"), 1);
}

// A power token the player collects in a royal battle raises its maximum health by a fifth of
// the player's base health and heals it by as much.
TEST_F(MatchRoadTest, RoyalBattleTokenGivesThePlayerHealth) {
    modes->EnableMode(static_cast<int>(GameMode::RoyalBattle));
    BattleRoyalOffMode* mode = nullptr;
    Run(900, [&] {
        mode = engine::FindObjectOfType<BattleRoyalOffMode>(true);
        return mode && mode->isActiveAndEnabled() && !mode->IsStarting() && mode->TokenContainer();
    });
    ASSERT_TRUE(mode && mode->TokenContainer());
    // Play starts with the try-weapon offer, which pauses the game: declined.
    engine::FindObjectOfType<UIController>(true)->CloseTryout();
    Player* player = InputInit::Player.Get();
    ASSERT_NE(player, nullptr);
    IHealth* health = player->Health();
    const float before = health->MaxHealth();
    EXPECT_EQ(before, 300);  // the base health: health card level 0
    health->SetCurrent01(0.5f);
    // The bots stand still far below, so the player is the only one that can collect.
    for (ITargetable* t : Targets::_().Characters().Items())
        if (auto* bot = dynamic_cast<Bot*>(t)) {
            bot->StateMachine->Stop();
            if (bot->AgentController) bot->AgentController->DisableAgent();
            bot->transform()->SetPosition(bot->transform()->position() + engine::Vector3(0, -60, 0));
        }
    mode->TokenContainer()->DropTokens(1, player->transform()->position());
    RBBoxToken* token = nullptr;
    Run(120, [&] {
        for (RBBoxToken* t : engine::FindObjectsOfType<RBBoxToken>())
            if (t->IsActive()) token = t;
        return token != nullptr;
    });
    ASSERT_NE(token, nullptr);
    StepFrames(90);  // the drop flight and its dip: the token waits where it landed
    player->transform()->SetPosition(token->transform()->position());
    Run(120, [&] { return player->Tokens->TokenCount > 0; });
    ASSERT_EQ(player->Tokens->TokenCount, 1);
    EXPECT_EQ(health->MaxHealth(), before + 60);
    EXPECT_NEAR(health->Current01() * health->MaxHealth(), 150 + 60, 0.01);
}

}  // namespace
}  // namespace Tolvern
