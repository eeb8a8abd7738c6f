// The loot boxes as the main menu holds them: a box opened through the box container grants
// its cards (saved at once, so a restart finds them), reveals them and closes back to the menu.
#include "scenes/LootBoxScene.h"

#include <gtest/gtest.h>

#include "core/MainMenu.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBox.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/math/Random.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/Path.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "engine/ui/Widgets.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class MenuBoxes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::Random::InitState(35);
    }
    void StartGame() {
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        StepFrames(3);
    }
    void Restart() {
        engine::Engine::Reset();
        logs().Clear();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        StartGame();
    }
    static LootSO* Loot(const char* name) {
        auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>();
        return asset ? asset->catalogue->FindLoot(name) : nullptr;
    }
    static int Cards(const char* name) { return static_cast<MultiplyLootSO*>(Loot(name))->PlayerHaveCards(); }
    static BoxContainer* Container() { return MainMenu::Instance() ? MainMenu::Instance()->BoxContainer : nullptr; }
    static std::string Document() {
        return engine::PlayerPrefs::GetString(engine::Path::Combine(engine::Application::persistentDataPath(), "LootDB_V?"));
    }
};

TEST_F(MenuBoxes, TheFirstGunBoxFromTheMenuGrantsSavesRevealsAndCloses) {
    StartGame();
    BoxContainer* container = Container();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(BoxContainer::Instance, container);
    const int pistol = Cards("PistolLootSO");
    const int health = Cards("HealthLootSO");
    const int coins = Wallet::Instance->MoneyAmount();

    container->OpenBoxByIndex(0, false, false);
    EXPECT_TRUE(container->IsBoxShown());
    StepFrames(3);  // the contents come on the next fixed step
    // The very first gun box: coins, the pistol with 10 cards, health with 10 cards.
    EXPECT_EQ(Cards("PistolLootSO"), pistol + 10);
    EXPECT_EQ(Cards("HealthLootSO"), health + 10);
    const int gained = Wallet::Instance->MoneyAmount() - coins;
    EXPECT_GE(gained, 150);
    EXPECT_LT(gained, 225);
    // Saved before the reveal: the loot document already holds the pistol's cards.
    EXPECT_NE(Document().find("\"2000\":{\"Level\":0,\"PlayerHaveCards\":" + std::to_string(pistol + 10)),
              std::string::npos)
        << Document();

    // The box drops, breaks and shoots three cards; tapping opens them, accept closes the box.
    CardShooter* shooter = engine::FindObjectOfType<CardShooter>();
    for (int i = 0; i < 240 && !shooter->isCardActivate(); ++i) StepFrame();
    ASSERT_TRUE(shooter->isCardActivate());
    EXPECT_EQ(shooter->shownCards().size(), 3u);
    EXPECT_EQ(shooter->actualCardShooter(), shooter->threeCardShooter());
    for (int i = 0; i < 3; ++i) {
        shooter->OpneNextCard();
        StepFrames(40);
    }
    ASSERT_TRUE(shooter->_acceptButtonCenter->activeSelf());
    EXPECT_TRUE(shooter->_getAgainButton->activeSelf());
    shooter->_acceptButtonCenter->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(container->IsBoxShown());
    EXPECT_TRUE(shooter->shownCards().empty());

    // A restart finds the cards and does not grant the box again.
    Restart();
    EXPECT_EQ(Cards("PistolLootSO"), pistol + 10);
    EXPECT_EQ(Cards("HealthLootSO"), health + 10);
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), coins + gained);
}

}  // namespace
}  // namespace Tolvern
