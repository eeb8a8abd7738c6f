// Value a player owns in the main scene as the game builds it, with the real store: cups are
// never lost to a quick next match, a box reveals and pays only its own cards, a box that is
// refused takes no price, a rewarded gun or skin is kept or declined as the player says, and
// the roulette's strip holds only skins still closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/SkinController.h"
#include "core/GameController.h"
#include "core/MainMenu.h"
#include "economy/LevelFinishBattlePass.h"
#include "economy/LootContainer.h"
#include "economy/LootboxDispenser.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBox.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/heroway/RevardPanel.h"
#include "economy/shop/MainShop.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/math/Random.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/PlayerStatsData.h"
#include "saves/Save.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "support/MainSceneTest.h"
#include "ui/NameField.h"
#include "ui/UIController.h"
#include "ui/WinController.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using Saves::Save;

class ValueKeeping : public Testing::MainSceneTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::Random::InitState(35);
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    void StartGame() {
        StartToMainMenu(true);
        StepFrames(3);
    }
    void Restart() {
        engine::Engine::Reset();
        logs().Clear();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        StartGame();
    }
    template <class F>
    int Run(int limit, F done) {
        int n = 0;
        for (; n < limit && !done(); ++n) StepFrame();
        return n;
    }
    static LootSO* Loot(const char* name) {
        auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>(true);
        return asset ? asset->catalogue->FindLoot(name) : nullptr;
    }
    static int Cards(const char* name) { return static_cast<MultiplyLootSO*>(Loot(name))->PlayerHaveCards(); }
    static BoxContainer* Container() { return MainMenu::Instance()->BoxContainer; }
    static void Press(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static void Tap(RevardComponent* card) {
        ASSERT_NE(card, nullptr);
        card->transform()->GetChild(0)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static Tower* TowerOf(Team team) {
        TowerSpawner* spawner = TowerSpawner::Current();
        for (int i = 0; spawner && i < spawner->Items().Count(); ++i)
            if (spawner->Items()[i]->Team() == team) return spawner->Items()[i];
        return nullptr;
    }
    // A team brawl from the mode choice, won by towers, to its result screen.
    void WinATeamBrawl(WinController* win, int shownBefore) {
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        Run(900, [&] { return timer->IsCounting(); });
        ASSERT_TRUE(timer->IsCounting());
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        timer->SetDuration(100);
        for (Team team : {Team::Team2, Team::Team3, Team::Team4}) TowerOf(team)->DestroyThisTower();
        Run(300, [&] { return win->ShownCount() > shownBefore; });
        ASSERT_EQ(win->ShownCount(), shownBefore + 1);
    }
    // Until the reveal has shown every card and offers its buttons.
    void RevealAll(CardShooter* shooter) {
        for (int i = 0; i < 600 && !shooter->_acceptButtonCenter->activeSelf() && !shooter->_acceptButtonRight->activeSelf();
             ++i) {
            if (shooter->isCardActivate()) shooter->OpneNextCard();
            StepFrame();
        }
    }
};

// The next match started before the cups of the last one have flown into the menu's track (the
// menu hides at once) keeps them: the second win's total is both wins' cups, saved.
TEST_F(ValueKeeping, CupsAreKeptWhenTheNextMatchStartsBeforeTheirFlightLands) {
    StartGame();
    Saves::GameTime::IsConnectedToInternet = true;
    auto* win = engine::FindObjectOfType<WinController>(true);
    LevelFinishBattlePass* bar = engine::FindObjectOfType<LevelFinishBattlePass>(true);
    ASSERT_TRUE(win && bar);
    ASSERT_NO_FATAL_FAILURE(WinATeamBrawl(win, 0));
    EXPECT_EQ(bar->ShownTotal(), 10);
    Run(120, [] { return LevelController::CurrentLevel() == nullptr; });
    win->NextButton();
    if (NameField* prompt = win->_nameField; prompt && !prompt->IsNameChanged()) prompt->OkButtonClicked();
    StepFrames(5);  // the cups are in the air

    ASSERT_NO_FATAL_FAILURE(WinATeamBrawl(win, 1));
    EXPECT_EQ(bar->ShownTotal(), 20);
    EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->CupCount, 20);
    Restart();
    EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->CupCount, 20);
}

// Cards granted outside a box (a hero-way token reward) leave no count behind: the next gun box
// shows and pays its own health cards, and its get-again advertisement gives them once more,
// not the tokens as well.
TEST_F(ValueKeeping, AGrantOutsideABoxLeavesTheNextBoxItsOwnCount) {
    StartGame();
    BattlePass* track = MainMenu::Instance()->BattlePass;
    BattlePassItem* tokens = nullptr;
    for (int i = 0; !tokens && i < track->BattlePassItemsLenght(); ++i)
        if (BattlePassItem* item = track->GetBattlePassItem(i);
            item->_battlePassRevardSO && item->_battlePassRevardSO->RevardType == RevardType::TOKEN)
            tokens = item;
    ASSERT_NE(tokens, nullptr);
    auto* panel = engine::FindObjectOfType<RevardPanel>(true);
    const int health = Cards("HealthLootSO");
    panel->GetRevard(tokens);
    panel->ClosePanel();
    const int granted = tokens->_itemsCountToAdd;
    ASSERT_GT(granted, 0);
    EXPECT_EQ(Cards("HealthLootSO"), health + granted);

    ASSERT_TRUE(Container()->OpenBoxByIndex(0, false, false));
    StepFrames(3);
    // The first gun box: health with 10 cards, as its reveal says.
    EXPECT_EQ(Cards("HealthLootSO"), health + granted + 10);
    auto* shooter = engine::FindObjectOfType<CardShooter>(true);
    const auto& loots = shooter->_lootsSo;
    const auto at = std::find(loots.begin(), loots.end(), Loot("HealthLootSO"));
    ASSERT_NE(at, loots.end());
    EXPECT_EQ(shooter->_cardsToAdd[static_cast<size_t>(at - loots.begin())], 10);
    RevealAll(shooter);
    shooter->OnGetAgainRewarded();
    EXPECT_EQ(Cards("HealthLootSO"), health + granted + 20);
}

// While a box is shown the container refuses another, says so, and nothing is paid for it: a
// ready slot keeps its box and the cloth-box button keeps its tokens.
TEST_F(ValueKeeping, ARefusedOpeningTakesNoPrice) {
    Saves::PlayerStatsData stats;
    stats.IsTutorialDone = true;
    Save::Stats.Save(stats);
    Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
    StartGame();
    BoxContainer* boxes = Container();
    ASSERT_TRUE(boxes->OpenBoxByIndex(2, false, false));
    EXPECT_FALSE(boxes->CanOpenBox(0));
    EXPECT_FALSE(boxes->OpenBoxByIndex(0, false, false));
    EXPECT_TRUE(logs().Contains("A loot box is already open"));

    auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
    slots->AddLootboxToSlot(1, 0, false);
    LootboxSlot* slot = slots->GetLootboxSlot(1);
    slot->SetReadyState();
    slot->OnLootboxClick();
    EXPECT_EQ(slot->ActualState()->StateIndex(), kReadyState);
    EXPECT_EQ((*Save::LootTime.Load())[1].LootboxStateIndex, kReadyState);

    auto* cloth = engine::FindObjectOfType<ClothLootboxButton>(true);
    ASSERT_NE(cloth, nullptr);
    cloth->_clothLootboxSO->AddCards(cloth->_clothLootboxSO->NeedToOpenItem());
    const int tokens = cloth->_clothLootboxSO->PlayerHaveCards();
    cloth->Upgrade();
    EXPECT_EQ(cloth->_clothLootboxSO->PlayerHaveCards(), tokens);

    // Once the shown box is closed the same tap opens the slot's box.
    boxes->CloseLootBox();
    slot->OnLootboxClick();
    EXPECT_TRUE(boxes->IsBoxShown());
    EXPECT_EQ(slot->ActualState()->StateIndex(), kEmptyState);
}

// A rewarded gun or skin goes on the menu character; the panel's keep saves it, its decline
// brings back what was worn, and a restart finds what the player chose.
TEST_F(ValueKeeping, TheRewardPanelKeepsOrDeclinesTheShownGunOrSkin) {
    StartGame();
    auto* panel = engine::FindObjectOfType<RevardPanel>(true);
    GameObject* keep = GameObject::Find("RevardPanel/Keep");
    GameObject* decline = GameObject::Find("RevardPanel/Decline");
    ASSERT_TRUE(panel && keep && decline);

    // A gun declined: the pistol comes back, also after a restart.
    LootSO* rifle = Loot("AutomaticRifleLootSO");
    ASSERT_NE(rifle, nullptr);
    panel->OpenRevardPanel(rifle);
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::AutomaticRifle);
    decline->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::Pistol);

    // A skin kept: worn and saved.
    auto* card = engine::FindObjectOfType<RandomSkinUpgrade>(true);
    ASSERT_NE(card, nullptr);
    LootSO* skin = card->_lootSOToUpgrade;
    ASSERT_TRUE(skin && skin->Loot());
    const int skinId = skin->Loot()->GetID();
    panel->OpenRevardPanel(skin);
    keep->GetComponent<engine::Button>()->onClick.Invoke();
    SkinController* skins = SkinController::Instance.Get();
    const int head = skins->PlayerCurrentSkin.HeadSkinID, body = skins->PlayerCurrentSkin.BodySkinID;
    EXPECT_TRUE(head == skinId || body == skinId);
    Restart();
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::Pistol);
    skins = SkinController::Instance.Get();
    EXPECT_EQ(skins->PlayerCurrentSkin.HeadSkinID, head);
    EXPECT_EQ(skins->PlayerCurrentSkin.BodySkinID, body);
}

// Skins opened after the start (the shop's random skin card) are off the roulette's closed
// lists when the next cloth box opens.
TEST_F(ValueKeeping, TheRouletteDrawsOnlySkinsStillClosed) {
    StartGame();
    auto* card = engine::FindObjectOfType<RandomSkinUpgrade>(true);
    WalletGems::Instance->AddMoney(100000);
    Press("MainShopButton");
    for (int i = 0; i < 4 && card->_lootSOToUpgrade; ++i) {
        Tap(card);
        StepFrame();
    }
    engine::FindObjectOfType<MainShop>(true)->OnPanelClose();
    ASSERT_TRUE(Container()->OpenBoxByIndex(1, false, false));
    StepFrames(3);
    LootContainer* cloth = Container()->GetLootContainer(1);
    int listed = 0;
    for (const auto& [rarity, list] : cloth->_closetLootListByRareness)
        for (LootSO* loot : list) {
            EXPECT_FALSE(loot->IsOpen()) << loot->name;
            ++listed;
        }
    int closed = 0;
    for (int i = 0; i < cloth->LootLenght(); ++i) closed += cloth->GetLootByIndex(i)->IsOpen() ? 0 : 1;
    EXPECT_EQ(listed, closed);
}

}  // namespace
}  // namespace Tolvern
