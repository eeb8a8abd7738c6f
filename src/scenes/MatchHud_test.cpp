// The match HUD as the main scene places it, through a team brawl started from the menu.
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelTimer.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "ui/KillInfoField.h"
#include "ui/Combo.h"
#include "ui/hud/KillInfo.h"
#include "characters/Bot/Bot.h"
#include "ui/RespawnField.h"
#include "ui/hud/RespawnCounter.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "weapons/WeaponManager.h"
#include "support/EngineTest.h"
#include "ui/UIController.h"
#include "ui/LevelSettings.h"
#include "ui/menus/SliderClick.h"
#include "core/GameSettings.h"
#include "ui/PrepareController.h"
#include "ui/hud/Lobby.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/TryoutPanel.h"
#include "ui/hud/HealthController.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"

namespace Tolvern {
namespace {

class MatchHudTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        // As the headless game starts: the weapons' content (the player with it), then the
        // player's gun choice.
        Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
        WeaponManager::Init(content->Guns(), nullptr);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        ui = engine::FindObjectOfType<UIController>(true);
        timer = engine::FindObjectOfType<LevelTimer>(true);
        ASSERT_TRUE(ui && timer && ui->Bar() && ui->_tryoutObject);
    }
    template <class F>
    void Run(int limit, F done) {
        for (int n = 0; n < limit && !done(); ++n) StepFrame();
    }
    UIController* ui = nullptr;
    LevelTimer* timer = nullptr;
};

// Play starts with the offer of an unowned gun and the game paused; once declined, the bar of
// the four teams shows from even shares and the clock follows the level timer.
TEST_F(MatchHudTest, TeamBrawlShowsTheOfferThenTheBarAndTheClock) {
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    // First the lobby: its four-team window fills with the twenty players.
    auto* lobby = engine::FindObjectOfType<PrepareController>(true);
    Run(900, [&] { return lobby->IsShowing(); });
    ASSERT_TRUE(lobby->IsShowing());
    LobbyWindow* window = lobby->_prepareCharacters->CurrentWindow();
    ASSERT_EQ(window, lobby->_prepareCharacters->_4teams);
    Run(900, [&] { return !lobby->IsShowing(); });
    int filled = 0;
    for (auto& team : window->Teams)
        for (PrepareCharacter* slot : team.Characters) filled += slot->Character != nullptr;
    EXPECT_EQ(filled, 20);
    Run(900, [&] { return timer->IsCounting(); });
    ASSERT_TRUE(timer->IsCounting());
    EXPECT_FALSE(logs().Contains("Wrong Characters list") || logs().Contains("No window for teams"));
    EXPECT_TRUE(ui->IsTryoutOpen());
    EXPECT_FALSE(ui->_tryoutObject->Candidates().empty());
    EXPECT_NE(ui->_tryoutObject->GunId(), -1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ui->_tryoutObject->BtnClose->Press();
    EXPECT_FALSE(ui->IsTryoutOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    ProgressBar* bar = ui->Bar();
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy() && bar->enabled());
    ASSERT_EQ(bar->_teams.size(), 4u);
    EXPECT_NEAR(bar->_teams[0]->fillAmount, 0.25f, 0.05f);
    EXPECT_NEAR(bar->_teams[3]->fillAmount, 1, 1e-4);
    StepFrames(120);
    const int left = static_cast<int>(timer->TimeLeft());
    const std::string expected = std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") + std::to_string(left % 60);
    EXPECT_EQ(bar->_Timer->text(), expected);

    // The settings icon opens the window over the running match; its sound switch applies at
    // once and the close button stores it.
    auto* settings = engine::FindObjectOfType<LevelSettings>(true);
    ASSERT_TRUE(settings && settings->_icon && settings->_icon->activeInHierarchy());
    settings->_icon->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(settings->IsOpened());
    const float volume = GameSettings::Volume();
    settings->_soundSliderClick->GetComponent<engine::Button>()->Press();
    EXPECT_NE(GameSettings::Volume(), volume);
    settings->_exitButton->Press();
    EXPECT_FALSE(settings->IsOpened() || settings->_settingField->activeSelf());
    EXPECT_NE(GameSettings::Volume(), volume);
}

// The health bar sits on the match's canvas: shown with the match, full; in a developer build
// Space hits it for 15, the fast fill follows and the trail catches up, and A fills it again;
// in a release build the keys do nothing.
TEST_F(MatchHudTest, TheHealthBarShowsOnTheMatchAndTakesTheDeveloperKeys) {
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    Run(2400, [&] { return timer->IsCounting(); });
    ASSERT_TRUE(timer->IsCounting());
    ui->_tryoutObject->BtnClose->Press();
    auto* bar = engine::FindObjectOfType<HealthController>(true);
    ASSERT_TRUE(bar && bar->_fastFrame && bar->_slowFrame);
    EXPECT_TRUE(bar->isActiveAndEnabled());
    auto* canvas = bar->_fastFrame->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->enabled()) << "the level canvas shows the match";
    EXPECT_FLOAT_EQ(bar->_fastFrame->fillAmount, 1);
    auto press = [this](engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        StepFrame();
        engine::Input::SetKey(key, false);
        StepFrame();
    };
    press(engine::KeyCode::Space);
    StepFrames(60);
    EXPECT_FLOAT_EQ(bar->Health(), 100) << "no developer keys in a release build";
    EXPECT_FLOAT_EQ(bar->_fastFrame->fillAmount, 1);

    engine::Application::isDebugBuild = true;
    press(engine::KeyCode::Space);
    StepFrames(90);
    engine::Application::isDebugBuild = false;
    EXPECT_FLOAT_EQ(bar->Health(), 85);
    EXPECT_NEAR(bar->_fastFrame->fillAmount, 0.85f, 1e-4);
    EXPECT_NEAR(bar->_slowFrame->fillAmount, 0.85f, 1e-4);
    EXPECT_FALSE(bar->IsTrailing());
    engine::Application::isDebugBuild = true;
    press(engine::KeyCode::A);
    engine::Application::isDebugBuild = false;
    EXPECT_FLOAT_EQ(bar->Health(), 100);
    EXPECT_FLOAT_EQ(bar->_fastFrame->fillAmount, 1);
}

// The player's death in a deathmatch: a second later the respawn screen covers the match and
// counts 3, 2, 1; then it closes and the player is back.
TEST_F(MatchHudTest, DeathmatchDeathShowsTheRespawnScreenUntilThePlayerIsBack) {
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::Deathmatch));
    auto* feed = engine::FindObjectOfType<KillInfoField>(true);
    Run(900, [&] { return feed->IsEnabled(); });
    ASSERT_TRUE(feed->IsEnabled());
    auto* field = engine::FindObjectOfType<RespawnField>(true);
    Player* player = InputInit::Player.Get();
    ASSERT_TRUE(field && field->_background && field->_counter);
    ASSERT_NE(player, nullptr);
    player->CharacterKilled();
    StepFrames(63);
    EXPECT_TRUE(field->_background->activeInHierarchy());
    EXPECT_EQ(field->_counter->_nums[0]->_text->text(), "3");
    EXPECT_FALSE(player->gameObject()->activeSelf());
    StepFrames(60 * 3 + 5);
    EXPECT_FALSE(field->_background->activeInHierarchy());
    EXPECT_TRUE(player->gameObject()->activeSelf());
}

// A bot killed by the player: the feed shows a row naming both, the kill counts for the
// player, and a second quick kill starts the combo banner.
TEST_F(MatchHudTest, DeathmatchKillsReachTheFeedAndTheCombo) {
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::Deathmatch));
    auto* feed = engine::FindObjectOfType<KillInfoField>(true);
    Run(900, [&] { return feed->IsEnabled(); });
    ASSERT_TRUE(feed->IsEnabled());
    Player* player = InputInit::Player.Get();
    auto* combo = engine::FindObjectOfType<Combo>(true);
    ASSERT_TRUE(player && combo);
    std::vector<Bot*> bots;
    for (Bot* bot : engine::FindObjectsOfType<Bot>())
        if (bot->IsAlive() && bot->Team() != player->Team()) bots.push_back(bot);
    ASSERT_GE(bots.size(), 2u);
    const int kills = player->KillsAmount;
    for (int i = 0; i < 2; ++i) {
        bots[static_cast<size_t>(i)]->_killer = player;
        bots[static_cast<size_t>(i)]->_lastAttacker = player;
        bots[static_cast<size_t>(i)]->CharacterKilled();
    }
    ASSERT_EQ(feed->RowCount(), 2u);
    auto* row = dynamic_cast<CharacterKillInfo*>(feed->Row(0));
    ASSERT_NE(row, nullptr);
    auto* killerPlate = dynamic_cast<KillInfoDeadTMP*>(row->_killerCharacter);
    ASSERT_NE(killerPlate, nullptr);
    EXPECT_EQ(killerPlate->_deadName->text(), std::string("<sprite index=0>") + player->PlayerInfo().playerName);
    EXPECT_EQ(player->KillsAmount, kills + 2);
    EXPECT_EQ(combo->ComboCount(), 2);
    EXPECT_EQ(combo->Alpha(), 1);
}

}  // namespace
}  // namespace Tolvern
