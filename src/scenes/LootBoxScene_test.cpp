// The loot boxes as the main menu holds them: a box opened through the box container grants
// its cards (saved at once, so a restart finds them), reveals them and closes back to the menu.
#include "scenes/LootBoxScene.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/input/InputScript.h"
#include "engine/ui/EventSystem.h"

#include "core/MainMenu.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/BoxSceneProps.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBox.h"
#include "economy/boxes/Roulette.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/anim/Animation.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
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

using engine::GameObject;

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
        return engine::PlayerPrefs::GetString("LootDB_V?");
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
    EXPECT_EQ(LootboxAnalytic::Instance->OrangeLootboxData.OpenCount, 1);
    EXPECT_EQ(LootboxAnalytic::Instance->TutorialGunIndexCount(), 1);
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
    // The box broke apart on its clip's events: its lid is hidden and its walls flew off.
    GameObject* box = container->_lootBox->gameObject();
    EXPECT_FALSE(box->transform()->Find("Lid")->gameObject()->activeSelf());
    EXPECT_NE(box->transform()->Find("Walls/Wall0")->localPosition(), engine::Vector3(0, 0, 0));
    auto* cameraClips = MainMenu::Instance()->LootCamera->gameObject()->GetComponent<engine::Animation>();
    shooter->OpneNextCard();
    StepFrames(20);  // the flip's events: the loot side, the camera's little shake, the bar
    auto* shake = shooter->threeCardShooter()->cards()[0]->GetComponent<UICardAnimationEvent>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->_cameraAnimation, cameraClips);
    EXPECT_TRUE(cameraClips->IsPlaying("LittleShake"));
    EXPECT_FALSE(shooter->threeCardShooter()->cards()[0]->_cardRenderer->_secredSideObject->activeSelf());
    StepFrames(20);
    for (int i = 1; i < 3; ++i) {
        shooter->OpneNextCard();
        StepFrames(40);
    }
    ASSERT_TRUE(shooter->_acceptButtonCenter->activeSelf());
    EXPECT_TRUE(shooter->_getAgainButton->activeSelf());
    // A tap on the accept button reaches it: the get-again offer does not lie over it.
    auto centre = engine::InputScript::CentreOf(shooter->_acceptButtonCenter);
    ASSERT_TRUE(centre);
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll(*centre, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits[0].gameObject->transform()->IsChildOf(shooter->_acceptButtonCenter->transform()))
        << hits[0].gameObject->name();
    shooter->_acceptButtonCenter->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(container->IsBoxShown());
    EXPECT_TRUE(shooter->shownCards().empty());

    // A restart finds the cards and does not grant the box again.
    Restart();
    EXPECT_EQ(Cards("PistolLootSO"), pistol + 10);
    EXPECT_EQ(Cards("HealthLootSO"), health + 10);
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), coins + gained);
}

// The first cloth box spins the roulette on a rare head, which is open (and saved) before the
// spin; the roulette's end closes the box. A large box reveals its loots in the grid.
TEST_F(MenuBoxes, TheClothBoxSpinsAndTheLargeBoxFillsTheGrid) {
    StartGame();
    BoxContainer* container = Container();
    ASSERT_NE(container, nullptr);
    container->OpenBoxByIndex(1, false, false);
    auto* spinner = engine::FindObjectOfType<SpinRoulette::Spinner>(true);
    ASSERT_NE(spinner, nullptr);
    StepFrames(3);
    auto* cloth = dynamic_cast<SkinLootbox*>(container->_lootBox);
    ASSERT_NE(cloth, nullptr);
    ASSERT_EQ(cloth->_lootsToGet.size(), 1u);
    LootSO* skin = cloth->_lootsToGet[0];
    EXPECT_EQ(skin->Rarness(), 1);
    EXPECT_TRUE(skin->IsOpen());
    // Saved before the spin.
    EXPECT_NE(Document().find("\"" + std::to_string(skin->Loot()->GetID()) + "\":{"), std::string::npos) << Document();
    int frames = 0;
    while (container->IsBoxShown() && frames < 60 * 60) {
        StepFrame();
        ++frames;
    }
    EXPECT_FALSE(container->IsBoxShown()) << "the roulette never finished";
    EXPECT_FALSE(spinner->_roulette->activeSelf());
    EXPECT_TRUE(engine::FindObjectOfType<CardShooter>()->shownCards().empty());

    container->OpenBoxByIndex(2, false, false);
    CardShooter* shooter = engine::FindObjectOfType<CardShooter>();
    for (int i = 0; i < 240 && !shooter->isCardActivate(); ++i) StepFrame();
    ASSERT_TRUE(shooter->isCardActivate());
    StepFrames(120);
    const size_t loots = shooter->_lootsSo.size();
    EXPECT_GE(loots, 3u);
    if (loots != 3) {
        EXPECT_EQ(shooter->actualCardShooter(), shooter->multiCardShooter());
    }
    EXPECT_EQ(shooter->shownCards().size(), loots);
    for (size_t i = 0; i < loots; ++i) {
        shooter->OpneNextCard();
        StepFrames(40);
    }
    GameObject* accept = loots == 3 ? shooter->_acceptButtonCenter : shooter->_acceptButtonRight;
    ASSERT_TRUE(accept->activeSelf());
    accept->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(container->IsBoxShown());
}

// The box container and the opening counters are single instances of the menu: the engine's
// reset forgets them with the scene, and the next start makes them again.
TEST_F(MenuBoxes, TheResetForgetsTheBoxesSingleInstances) {
    StartGame();
    ASSERT_NE(BoxContainer::Instance, nullptr);
    ASSERT_NE(LootboxAnalytic::Instance, nullptr);
    BoxContainer::OnLootBoxOpen.Add([] {});
    engine::Engine::Reset();
    EXPECT_EQ(BoxContainer::Instance, nullptr);
    EXPECT_EQ(LootboxAnalytic::Instance, nullptr);
    EXPECT_FALSE(BoxContainer::OnLootBoxOpen.HasListeners());
}

// A kill -9 in the middle of the reveal loses no card: the grants were saved when made, and the
// next start finds them (and opens no box by itself).
TEST_F(MenuBoxes, AKillDuringTheRevealLosesNoCard) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            StartGame();
            Container()->OpenBoxByIndex(0, false, false);
            StepFrames(30);  // granted; the box is still dropping, no card shown yet
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    StartGame();
    EXPECT_EQ(Cards("PistolLootSO"), 10);
    EXPECT_EQ(Cards("HealthLootSO"), 10);
    EXPECT_FALSE(Container()->IsBoxShown());
    EXPECT_EQ(LootboxAnalytic::Instance->OrangeLootboxData.OpenCount, 1);
}

}  // namespace
}  // namespace Tolvern
