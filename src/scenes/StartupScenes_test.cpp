#include "scenes/StartupScenes.h"

#include "engine/ui/Text.h"
#include "ui/localisation/LocalizationHelper.h"
#include "core/AllSavesInit.h"
#include "characters/Bot/Bot.h"
#include "characters/PlayerWinRank.h"
#include "characters/SkinController.h"
#include "core/MainMenu.h"
#include "economy/LootDB.h"
#include "economy/ShopItem.h"
#include "engine/di/SceneContext.h"
#include "core/Startup/InitDB.h"
#include "scenes/SkinCatalogue.h"
#include "core/GameController.h"
#include "core/GameSettings.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "match/LevelController.h"
#include "core/Game.h"
#include "core/MainMenuController.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/ShopController.h"
#include "saves/PlayerPrefsExtension.h"
#include "core/Startup/GameLoader.h"
#include "core/Startup/LoadingScreen.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/storage/Addressables.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tasks/TaskScheduler.h"
#include "platform/QNSDKManager.h"
#include "platform/remote/AutoTavr.h"
#include "saves/RemoteDataController.h"
#include "saves/Save.h"
#include "scenes/Startup.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class StartupChainTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
    void TearDown() override {
        Scenes::RegisterStartupScenes();  // a test may have taken one out
        EngineTest::TearDown();
    }
    // Runs frames until `done` or `limit` frames; every change of the loading screen's line is kept.
    void Run(int limit, const std::function<bool()>& done = [] { return false; }) {
        for (int i = 0; i < limit && !done(); ++i) {
            StepFrame();
            std::string info = LoadingScreen::CurrentInfo();
            if (!info.empty() && (texts.empty() || texts.back() != info)) texts.push_back(info);
        }
    }
    bool MenuStarted() { return logs().Contains("MainMenuController.Start"); }
    std::vector<std::string> texts;
};

TEST_F(StartupChainTest, LoaderReachesTheMainMenuWithItsProgressLinesAndHidesTheScreen) {
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    Run(600, [&] { return logs().Contains("Before wait"); });
    std::vector<std::string> expected = {"Load Shaders... 00%", std::string(GameLoader::kAttributionLabel) + " 00%",
                                         "Bootstrap... 100%", "Bootstrap... 95%"};
    EXPECT_EQ(texts, expected);
    for (const char* line : {"initDB数据加载成功", "切换到场景Bootstrap成功", "Game ver: ", "所有数据加载",
                             "MainMenuController.Start", "Before wait"})
        EXPECT_TRUE(logs().Contains(line)) << line;
    EXPECT_FALSE(LoadingScreen::IsShown());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), Scenes::kMainScene);
    // What persists: the screen, the loot database copy and the loader's services.
    EXPECT_NE(engine::GameObject::Find("initDB(Clone)"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Services"), nullptr);
    EXPECT_FALSE(logs().Contains("InitDb被摧毁"));
    // A fresh installation announces itself: its "initialization" goes out as "registration".
    EXPECT_EQ(AutoTavr::ReportedEvents(), std::vector<std::string>{"registration"});
    // The scaled waits: 0.5 s after the shaders and two pauses of 0.5 s.
    EXPECT_GE(engine::Time::time(), 1.5f);
    EXPECT_LT(engine::Time::time(), 1.7f);
}

TEST_F(StartupChainTest, MainSceneCarriesTheSkinItemsTheSkinControllerAndTheBotFactory) {
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    Run(600, [&] { return MenuStarted(); });
    ASSERT_TRUE(MenuStarted());
    // The skin items were there before the saves chose the defaults and the choice was read.
    ASSERT_NE(ShopItem::DefaultHead, nullptr);
    EXPECT_EQ(ShopItem::DefaultHead->GetID(), Scenes::SkinCatalogue::kDefaultHeadId);
    // The catalogue's skins carry the ids of the character templates' skin rows.
    for (const auto* rows : {&Scenes::SkinCatalogue::HeadRows(), &Scenes::SkinCatalogue::BodyRows()})
        for (const Scenes::SkinRow& row : *rows) EXPECT_EQ(ShopItem::DB().count(row.dbId), 1u) << row.name;
    SkinController* skins = SkinController::Instance.Get();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(MainMenu::Instance()->SkinController, skins);
    EXPECT_FALSE(logs().Contains("SkinController: the shop save is not loaded yet"));
    InitDB* db = engine::FindObjectOfType<InitDB>();
    ASSERT_TRUE(db && db->DB);
    EXPECT_EQ(skins->GetLootDB(), db->DB);
    EXPECT_FALSE(db->DB->HeadByRarness.empty());
    // The player's team's damage divisor follows the scene's win rank, and forgets it with the scene.
    ASSERT_NE(GameSettings::DamageReduction()._playerWinRank, nullptr);
    EXPECT_EQ(GameSettings::DamageReduction()._playerWinRank, engine::FindObjectOfType<PlayerWinRank>());
    // The scene's container makes bots from the bot template.
    auto* context = engine::di::SceneContext::Of(engine::GameObject::Find("Bootstrap"));
    ASSERT_NE(context, nullptr);
    ICharacter* bot = context->Container().ResolveFactory<ICharacter>()->Create();
    ASSERT_NE(dynamic_cast<Bot*>(bot), nullptr);
    // The level camera is the match's main camera once a match switches it on (the streams move
    // and the sticks read directions by it); it rides the shake under the follow's rig.
    auto* levelCamera = engine::GameObject::Find("LevelCamera/Shake");
    ASSERT_TRUE(levelCamera && levelCamera->GetComponent<engine::Camera>());
    levelCamera->GetComponent<engine::Camera>()->SetEnabled(true);
    EXPECT_EQ(engine::Camera::main(), levelCamera->GetComponent<engine::Camera>());
    // The items stay with the loot database asset for the run.
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    StepFrame();
    EXPECT_FALSE(ShopItem::DB().empty());
    EXPECT_EQ(GameSettings::DamageReduction()._playerWinRank, nullptr);
}

TEST_F(StartupChainTest, TestDontLoadStaysOnTheLoaderAfterTheDatabaseAndTheAttributionLabel) {
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    engine::FindObjectOfType<GameLoader>()->_testDontLoad = true;
    Run(300);
    EXPECT_TRUE(logs().Contains("initDB数据加载成功"));
    EXPECT_EQ(texts.back(), std::string(GameLoader::kAttributionLabel) + " 00%");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), Scenes::kLoaderScene);
    EXPECT_TRUE(LoadingScreen::IsShown());
}

// The asset system never reporting ready (a channel whose login never succeeds) no longer
// leaves the loading screen up for good: each wait gives up after its limit and the start-up
// goes on.
TEST_F(StartupChainTest, AssetSystemThatNeverComesIsWaitedForABoundedTime) {
    GameLoader::AssetSystemTimeoutSeconds = 2.0f;
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    QNSDKManager::instance->SetEnabled(false);  // never starts, never logs in
    Run(1500, [&] { return MenuStarted(); });
    EXPECT_TRUE(MenuStarted());
    EXPECT_EQ(logs().Count("the asset system did not report ready within 2 s"), 2);
}

TEST_F(StartupChainTest, UnknownMainSceneLogsTheFailureAndKeepsTheLoadingScreen) {
    // A build without its main scene: the address is unknown.
    engine::SceneManager::UnregisterScene(Scenes::kMainScene);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    Run(600, [&] { return logs().Contains("切换到场景Bootstrap失败"); });
    EXPECT_TRUE(logs().Contains("切换到场景Bootstrap失败"));
    Run(30);
    EXPECT_TRUE(LoadingScreen::IsShown());
    EXPECT_FALSE(MenuStarted());
}

// A store whose records are all unreadable still reaches the menu with every save step run.
TEST_F(StartupChainTest, DamagedStoreStillReachesTheMenu) {
    for (const char* key : {"SettingsSave", "SkinSave", "PurchasesSave", "RewardsSave", "DailyRewardSave"})
        engine::PlayerPrefs::SetString(key, "{not json");
    engine::PlayerPrefs::SetString(Saves::PlayerPrefsExtension::savingPath, "\x01garbage");
    engine::PlayerPrefs::SetString("MoneySave", "lots");
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    Run(600, [&] { return MenuStarted() && logs().Contains("加载引导"); });
    EXPECT_TRUE(MenuStarted());
    EXPECT_TRUE(logs().Contains("所有数据加载"));
    EXPECT_TRUE(logs().Contains("加载引导:False"));
}

TEST_F(StartupChainTest, MenuShopSwitchesTheBannerAndHideAndShowSwitchTheMenuObjects) {
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    Run(600, [&] { return MenuStarted(); });
    auto* menu = engine::FindObjectOfType<MainMenuController>();
    ASSERT_NE(menu, nullptr);
    auto* shop = engine::FindObjectOfType<ShopController>();
    EXPECT_TRUE(shop->IsInitialized());
    EXPECT_NE(Wallet::Instance, nullptr);
    EXPECT_NE(WalletGems::Instance, nullptr);
    // The menu's coin label follows the coin wallet.
    Wallet::Instance->AddMoney(1500 - Wallet::Instance->MoneyAmount());
    auto* coins = engine::GameObject::Find("MainMenu/MoneyPanel/Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetComponent<engine::Text>()->text(), "1.5K");
    // The run's texts come from the shipped table.
    EXPECT_EQ(LocalizationHelper::GetLocalizatedString(Locale::ko, "weapon_card.weapon_name_", "Sniper Rifle"), "저격총");
    menu->OpenShop();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(logs().Contains("隐藏banner"));
    menu->CloseShop();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(logs().Count("显示banner"), 2);
    menu->Hide();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("LootBoxScene"), nullptr);
    menu->Show();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_NE(engine::GameObject::Find("LootBoxScene"), nullptr);
}

// The main job in the fixture: a scripted click on the battle button starts team brawl.
TEST_F(StartupChainTest, BattleButtonClickStartsTeamBrawlThroughTheEventSystem) {
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    engine::InputScript script;
    ASSERT_FALSE(script.Parse(std::string("2.5 click ") + Scenes::kBattleButtonPath));
    engine::Button* button = nullptr;
    for (int i = 0; i < 200; ++i) {
        script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
        StepFrame();
        if (!button)
            if (auto* go = engine::GameObject::Find(Scenes::kBattleButtonPath)) button = go->GetComponent<engine::Button>();
    }
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(logs().Contains("EnableGameMode: TeamBrawl"));
    // The press, then the level's start through the game's analytics.
    ASSERT_EQ(Analitycs::SentEvents().size(), 2u);
    EXPECT_EQ(Analitycs::SentEvents()[0].name, "battle_button_pressed");
    EXPECT_EQ(Analitycs::SentEvents()[1].name, "level_start");
    EXPECT_EQ(Game::LastMode, GameMode::TeamBrawl);
    EXPECT_NE(dynamic_cast<TeamBrawlTargetAI*>(TargetProvider::Current()), nullptr);
    EXPECT_NE(engine::GameObject::Find("GameModes/TeamBrawlOffMode"), nullptr);
    EXPECT_NE(LevelController::CurrentLevel(), nullptr);  // the team-brawl level
    // The match's canvas comes on once the lobby has shown the roster; the menu has gone.
    for (int i = 0; i < 240 && !CanvasesController::self->_levelCanvas->enabled(); ++i) StepFrame();
    EXPECT_TRUE(CanvasesController::self->_levelCanvas->enabled());
    EXPECT_FALSE(engine::FindObjectOfType<MainMenuController>(true)->gameObject()->activeSelf());
    // A second press with the button made non-interactable does nothing and says so.
    ASSERT_NE(button, nullptr);
    button->interactable = false;
    button->Press();
    EXPECT_EQ(logs().Count("EnableGameMode"), 1);
    EXPECT_TRUE(logs().Contains("is not interactable"));
}

}  // namespace
}  // namespace Tolvern
