// The result screen as the main scene builds it: the banner each mode shows, and the name prompt
// a player without a name meets at the first press of next.
#include <gtest/gtest.h>

#include <functional>

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Colors/ColorHolder.h"
#include "core/GameController.h"
#include "core/GameSettings.h"
#include "economy/LevelFinishBattlePass.h"
#include "engine/net/Reachability.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/GameModeStarter.h"
#include "match/LevelController.h"
#include "match/Targets.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "saves/GameTime.h"
#include "saves/Save.h"
#include "scenes/ResultScreen.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "ui/NameField.h"
#include "ui/TeamMatchResult2.h"
#include "ui/UIController.h"
#include "ui/WinController.h"
#include "ui/WinField.h"
#include "ui/results/BRMatchResultWindow.h"
#include "ui/hud/WinCharacters.h"
#include "characters/CharacterIK.h"
#include "characters/Character.h"
#include "engine/text/Enum.h"
#include "weapons/PreviewWeapon.h"
#include "weapons/PreviewWeaponContainer.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

class ResultScreenSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        // Online: the match's end shows the screen.
        Saves::GameTime::IsConnectedToInternet = true;
        Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
        WeaponManager::Init(content->Guns(), nullptr);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        win = engine::FindObjectOfType<WinController>(true);
        ASSERT_TRUE(win && win->_nameField);
        token = GameController::OnGoToMaintMenu.Add([this] { ++menus; });
    }
    void TearDown() override {
        GameController::OnGoToMaintMenu.Remove(token);
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    template <class F>
    void Run(int limit, F done) {
        for (int n = 0; n < limit && !done(); ++n) StepFrame();
    }
    // Plays `mode` from the menu to its result screen, ended by `end`.
    void PlayToResult(GameMode mode, const std::function<void()>& end) {
        const int shown = win->ShownCount();
        GameModeLoader::Instance()->EnableMode(static_cast<int>(mode));
        Run(1200, [] {
            engine::GameObject* current = GameModeLoader::Instance()->CurrentMode();
            auto* starter = current ? current->GetComponent<GameModeStarter>() : nullptr;
            return LevelController::CurrentLevel() && starter && !starter->IsStarting();
        });
        ASSERT_NE(LevelController::CurrentLevel(), nullptr);
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        end();
        Run(600, [&] { return win->ShownCount() > shown; });
        ASSERT_EQ(win->ShownCount(), shown + 1);
        ASSERT_TRUE(win->IsShown());
    }
    static void PlayerOut() { InputInit::Player.Get()->CharacterKilled(); }
    static void LastOneStanding() {
        for (int i = 0; i < 40 && Targets::_().Characters().Count() > 1; ++i)
            for (ITargetable* t : Targets::_().Characters().Items())
                if (auto* c = dynamic_cast<Character*>(t); c && !dynamic_cast<Player*>(c)) {
                    c->CharacterKilled();
                    break;
                }
    }
    static void OwnTowerFalls() {
        TowerSpawner* spawner = TowerSpawner::Current();
        for (int i = 0; spawner && i < spawner->Items().Count(); ++i)
            if (spawner->Items()[i]->Team() == Team::Team1) return spawner->Items()[i]->DestroyThisTower();
        FAIL() << "no tower of the player's team";
    }
    // Next, and OK when the prompt asks for a name; back in the menu.
    void Leave() {
        const int before = menus;
        win->_winField->_nextButton->Press();
        if (win->_nameField->_canvas->activeInHierarchy()) win->_nameField->_okButton->Press();
        Run(300, [&] { return menus > before; });
        ASSERT_EQ(menus, before + 1);
    }

    WinController* win = nullptr;
    int menus = 0;
    engine::EventToken token;
};

// Royal battle shows its own banner, in the colour of the player's team with the cups panel,
// win or loss; a team mode played after it shows the team banner again, and the other is hidden.
TEST_F(ResultScreenSceneTest, RoyalBattleShowsItsOwnBannerAndTheTeamModesTheirs) {
    auto* royal = engine::FindObjectOfType<BRMatchResultWindow>(true);
    auto* team = engine::FindObjectOfType<TeamMatchResult2>(true);
    ASSERT_TRUE(royal && team && royal->_pattern && royal->_background && royal->_levelFinishBattlePass);

    // A loss (the player out) and a win (the last one standing) show the same banner.
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "win" : "loss");
        PlayToResult(GameMode::RoyalBattle, won ? &LastOneStanding : &PlayerOut);
        EXPECT_EQ(win->ShownWin(), won);
        EXPECT_TRUE(royal->_pattern->activeSelf());
        EXPECT_TRUE(royal->_background->gameObject()->activeSelf());
        EXPECT_TRUE(royal->_levelFinishBattlePass->gameObject()->activeSelf());
        const Team playerTeam = win->ShownCharacters().front()->Team();
        EXPECT_EQ(royal->_background->material()->GetColor("_Color"), ColorHolder::RandomizedTeam(playerTeam).Paint);
        EXPECT_FALSE(team->IsShown());
        Leave();
        EXPECT_FALSE(royal->_pattern->activeSelf());
        EXPECT_FALSE(royal->_background->gameObject()->activeSelf());
    }

    PlayToResult(GameMode::TeamBrawl, &OwnTowerFalls);
    EXPECT_TRUE(team->IsShown());
    EXPECT_EQ(team->WinTeam(), LevelController::CurrentPlayerTeam());
    EXPECT_FALSE(royal->_pattern->activeSelf());
    EXPECT_FALSE(royal->_background->gameObject()->activeSelf());
    Leave();
    EXPECT_FALSE(team->IsShown());
}

// The podium figures hold the preview of the gun each character played with, the hands on its
// grips, and no other preview; a figure of a pistol holder shows the pistol.
TEST_F(ResultScreenSceneTest, PodiumFiguresHoldThePreviewOfTheirGun) {
    WeaponManager::SetPlayerWeapon(WeaponType::SniperRifle, false);
    PlayToResult(GameMode::TeamBrawl, &OwnTowerFalls);
    const std::vector<CharacterSlotInfo>* layout = win->_winCharacters->CurrentLayout();
    ASSERT_NE(layout, nullptr);
    const std::vector<ICharacter*>& shown = win->ShownCharacters();
    ASSERT_EQ(layout->size(), shown.size());
    bool sawPlayer = false;
    for (size_t i = 0; i < shown.size(); ++i) {
        WinCharacter* figure = (*layout)[i].CharacterSlot;
        Weapon::PreviewWeaponContainer* guns = figure->_weaponContainer;
        ASSERT_TRUE(guns && guns->_currentWeapon);
        auto* c = dynamic_cast<Character*>(shown[i]);
        ASSERT_TRUE(c && c->Weapon());
        const WeaponType type = c->Weapon()->Type();
        sawPlayer = sawPlayer || dynamic_cast<Player*>(c);
        SCOPED_TRACE(engine::Enum::ToString(type));
        int active = 0;
        for (Weapon::PreviewWeapon* preview : guns->_weapons) active += preview->gameObject()->activeSelf();
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(guns->_currentWeapon->gameObject()->activeInHierarchy());
        EXPECT_EQ(guns->_currentWeapon->gameObject()->name(), type == WeaponType::Roller ? "Pistol" : engine::Enum::ToString(type));
        EXPECT_EQ(figure->_characterIK->_leftHandIK, guns->_currentWeapon->Left());
        EXPECT_EQ(figure->_characterIK->_rightHandIK, guns->_currentWeapon->Right());
    }
    EXPECT_TRUE(sawPlayer);
    Leave();
}

// The first press of next asks a player without a name: the screen stays until OK, which stores
// the game's own name whatever was typed and then leaves as the press would have; the next
// result leaves at the first press.
TEST_F(ResultScreenSceneTest, AnUnnamedPlayerNamesThemselvesBeforeLeaving) {
    NameField* prompt = win->_nameField;
    ASSERT_FALSE(prompt->IsNameChanged()) << "a fresh save has no player statistics";
    ASSERT_TRUE(prompt->_camera && prompt->_canvas && prompt->_inputField && prompt->_okButton);
    EXPECT_FALSE(prompt->_canvas->activeInHierarchy());

    PlayToResult(GameMode::TeamBrawl, &OwnTowerFalls);
    win->_winField->_nextButton->Press();
    StepFrames(5);
    EXPECT_TRUE(prompt->_canvas->activeInHierarchy());
    EXPECT_TRUE(prompt->_camera->activeInHierarchy());
    EXPECT_TRUE(win->IsShown());
    EXPECT_EQ(menus, 0);
    ASSERT_TRUE(prompt->_inputField->ActivateInputField());
    prompt->_inputField->Type("Someone");
    prompt->_inputField->DeactivateInputField();
    prompt->_okButton->Press();
    Run(300, [&] { return menus > 0; });
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(win->IsShown());
    EXPECT_FALSE(prompt->_canvas->activeInHierarchy());
    EXPECT_FALSE(prompt->_camera->activeInHierarchy());
    EXPECT_EQ(GameSettings::Name(), "玩家");
    EXPECT_EQ(Saves::Save::Settings.Load().PlayerName, "玩家");

    PlayToResult(GameMode::TeamBrawl, &OwnTowerFalls);
    win->_winField->_nextButton->Press();
    Run(300, [&] { return menus > 1; });
    EXPECT_EQ(menus, 2);
    EXPECT_FALSE(prompt->_canvas->activeInHierarchy());
}

}  // namespace
}  // namespace Tolvern
