// The hero way as the main menu builds it (data/economy/heroway.json): the 85-item track, the
// replay of the saved cups, cups added in the running menu through the flight and the strip,
// claims and their saves.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "core/MainMenu.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/heroway/CardPanel.h"
#include "economy/heroway/ContentFocus.h"
#include "economy/heroway/UIItemCulling.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/LootBox.h"
#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "weapons/WeaponManager.h"
#include "economy/heroway/CupParticles.h"
#include "economy/heroway/LittleBattlePass.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "economy/heroway/RevardPanel.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "match/LevelController.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/HeroWay.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using Saves::PlayerPrefsExtension;
using Saves::Save;
using Saves::SaveBattlePass;

constexpr const char* kCupsKey = PlayerBattlePass::kCupsToAddAfterMatchKey;

class HeroWayTest : public engine::testing::EngineTest {
protected:
    // The menu with its hero way, on `record` (none: no saved hero way).
    void Build(std::optional<SaveBattlePass> record, bool tutorialDone = true) {
        if (record) Save::BattlePass.Save(*record);
        Save::_BattlePass::SaveBattlePassStruct = record;
        LoadScene([this, tutorialDone](engine::Scene) {
            engine::GameObject* root = engine::GameObject::Create("Menu");
            root->AddComponent<MainMenu>();
            level = root->AddComponent<LevelController>();
            level->SetTutorialDone(tutorialDone);
            wallet = root->AddComponent<Wallet>();
            wallet->Init();
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
            scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = {1920, 1080};
            scaler->matchWidthOrHeight = 1;
            parts = Scenes::BuildHeroWay(canvas, level, nullptr);
            // Plain boxes that grant nothing; each closes as soon as it is shown.
            auto* boxes = engine::GameObject::Create("Boxes")->AddComponent<BoxContainer>();
            for (int i = 0; i < 3; ++i) boxes->_lootBoxes.push_back(engine::GameObject::Create("Box")->AddComponent<LootBox>());
            parts.revardPanel->_boxContainer = boxes;
            BoxContainer::OnLootBoxOpen.Add([boxes] { boxes->CloseLootBox(); });
        });
        StepFrames(2);
        bp = parts.battlePass;
        ASSERT_TRUE(bp && bp->IsLoaded());
    }
    int SavedCups() const { return Save::_BattlePass::SaveBattlePassStruct->CupCount; }
    std::vector<int> SavedClaims() const { return Save::_BattlePass::SaveBattlePassStruct->OpenItemsIndex; }
    // Until the strip and the flight are still.
    void Settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            StepFrame();
            if (!parts.strip->IsAnimating() && !parts.cups->IsFlying() && i > 40) return;
        }
    }
    ItemView* ViewOf(int i) const { return bp->GetBattlePassItem(i)->View; }

    Scenes::HeroWayParts parts;
    BattlePass* bp = nullptr;
    LevelController* level = nullptr;
    Wallet* wallet = nullptr;
};

// The track as built: cups per item, where each starts, its league and its reward.
TEST_F(HeroWayTest, TrackHasItsCupsLeaguesAndRewardsByPosition) {
    Build(std::nullopt);
    ASSERT_EQ(bp->BattlePassItemsLenght(), 85);
    const struct {
        int item, cups, start, league, reward, amount;
    } cases[] = {
        {0, 10, 0, 0, 0, 1},        {1, 10, 10, 0, 2, 300},     {2, 10, 20, 0, 7, 1},     {3, 10, 30, 1, 4, 1},
        {4, 20, 40, 1, 2, 600},     {7, 20, 100, 2, 1, 10},     {9, 20, 140, 2, 7, 1},    {11, 40, 180, 3, 3, 8},
        {15, 40, 340, 4, 5, 1},     {17, 40, 420, 4, 1, 5},     {23, 60, 660, 6, 7, 1},   {25, 60, 780, 6, 1, 5},
        {27, 60, 900, 7, 6, 1},     {31, 60, 1140, 8, 7, 1},    {35, 80, 1380, 9, 3, 8},  {47, 110, 2340, 12, 7, 1},
        {48, 100, 2450, 12, 0, 1},  {51, 110, 2750, 13, 3, 8},  {59, 130, 3570, 15, 3, 8}, {71, 150, 5040, 18, 7, 1},
        {72, 140, 5190, 18, 0, 1},  {83, 180, 6750, 21, 3, 8},  {84, 280, 6930, 21, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const BattlePassItem* item = bp->GetBattlePassItem(c.item);
        EXPECT_EQ(item->_cupToOpen, c.cups);
        EXPECT_EQ(item->CupStart, c.start);
        EXPECT_EQ(item->_league, c.league);
        EXPECT_EQ(item->_battlePassRevardSO, bp->_battlePassRevardSO[c.reward]);
        EXPECT_EQ(item->_itemsCountToAdd, c.amount);
        EXPECT_EQ(item->Level, c.item);
    }
    EXPECT_TRUE(bp->GetBattlePassItem(84)->IsEndless());
    EXPECT_EQ(bp->GetBattlePassItem(84)->CupFinish, 280);
    // Leagues I, II, III per sprite; one reward named "Cards".
    EXPECT_EQ(bp->GetBattlePassItem(3)->_leagueComponentView->Name, "I");
    EXPECT_EQ(bp->GetBattlePassItem(11)->_leagueComponentView->Name, "III");
    int cards = 0;
    for (const BattlePassRevardSO* r : bp->_battlePassRevardSO) cards += r->IsCards() ? 1 : 0;
    EXPECT_EQ(cards, 1);
}

// The start-up replay of the saved total: position, cups in the current item, pending claims.
TEST_F(HeroWayTest, SavedTotalIsReplayedOverTheTrack) {
    const struct {
        const char* what;
        std::optional<SaveBattlePass> record;
        int level, cupInto, pending, countToOpen, savedCups;
        std::vector<int> savedClaims;
    } cases[] = {
        {"no record", std::nullopt, 0, 0, 0, 0, 0, {}},
        {"25 cups", SaveBattlePass{25, {}}, 2, 5, 2, 0, 25, {}},
        {"25 cups, item 0 claimed", SaveBattlePass{25, {0}}, 2, 5, 1, 0, 25, {0}},
        {"the whole track", SaveBattlePass{6930, {}}, 84, 0, 84, 0, 6930, {}},
        // One refill in the replay, one more when the strip's fast animation adds nothing.
        {"two refills", SaveBattlePass{7490, {}}, 84, 560, 86, 2, 7490, {}},
        {"negative total, bad claims", SaveBattlePass{-5, {-1, 90, 84, 3, 3}}, 0, 0, 0, 0, 0, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.record);
        Settle(60);
        EXPECT_EQ(bp->Level(), c.level);
        EXPECT_EQ(bp->CurrentBattlePassItem()->_cupInto, c.cupInto);
        EXPECT_EQ(bp->ItemsToGetCount(), c.pending);
        EXPECT_EQ(bp->Endless()->CountToOpen, c.countToOpen);
        EXPECT_EQ(SavedCups(), c.savedCups);
        EXPECT_EQ(SavedClaims(), c.savedClaims);
        EXPECT_EQ(parts.strip->ActiveBattlePassItem(), bp->CurrentBattlePassItem());
    }
    // Without cups the strip shows the first item's reward.
    EXPECT_EQ(parts.strip->_nextItemToGet->sprite, bp->GetBattlePassItem(0)->_battlePassRevardSO->LittleBattlepassPanelLootViewSprite);
    EXPECT_EQ(parts.strip->_playerCupText->text(), "0");
}

// The last match's cups fly into the strip once: the item fills, becomes claimable, the total
// is saved and the stored amount is gone, so a second return to the menu adds nothing.
TEST_F(HeroWayTest, MatchCupsArriveOnceThroughTheFlight) {
    Build(SaveBattlePass{5, {}});
    // The result screen saved the new total (5 + 10) and left the amount for the menu.
    Save::_BattlePass::SaveBatllePassCups(15);
    PlayerPrefsExtension::SetInt(kCupsKey, 10);
    parts.player->GetCupsWhichPlayerReceived();
    EXPECT_EQ(PlayerPrefsExtension::GetInt(kCupsKey, -1), 0);
    EXPECT_EQ(bp->GetBattlePassItem(0)->_cupInto, 5);  // not before the cups land
    Settle();
    EXPECT_EQ(bp->GetBattlePassItem(0)->_cupInto, 10);
    EXPECT_EQ(bp->GetBattlePassItem(1)->_cupInto, 5);
    EXPECT_EQ(bp->Level(), 1);
    EXPECT_EQ(bp->ItemsToGetCount(), 1);
    EXPECT_TRUE(ViewOf(0)->IsReadyToGet());
    EXPECT_EQ(SavedCups(), 15);
    parts.player->GetCupsWhichPlayerReceived();
    Settle();
    EXPECT_EQ(bp->GetBattlePassItem(1)->_cupInto, 5);
    EXPECT_EQ(SavedCups(), 15);
}

// A crash after the result screen saved the total: the restart's replay holds the match's
// cups already and drops the stored amount in the same save.
TEST_F(HeroWayTest, RestartAfterACrashAddsTheMatchCupsOnlyOnce) {
    PlayerPrefsExtension::SetInt(kCupsKey, 10);
    Build(SaveBattlePass{15, {}});
    EXPECT_EQ(PlayerPrefsExtension::GetInt(kCupsKey, -1), 0);
    parts.player->GetCupsWhichPlayerReceived();
    Settle();
    EXPECT_EQ(bp->GetBattlePassItem(1)->_cupInto, 5);
    EXPECT_EQ(SavedCups(), 15);
}

// Cups taken away in the menu never push the current item below empty.
TEST_F(HeroWayTest, NegativeCupsStopAtTheCurrentItemsStart) {
    const struct {
        int saved, add, cupInto, total;
    } cases[] = {{10, -1, 0, 10}, {13, -1, 2, 12}, {13, -5, 3, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        Build(SaveBattlePass{c.saved, {}});
        bp->AddCoin(c.add);
        Settle(60);
        EXPECT_EQ(bp->CurrentBattlePassItem()->_cupInto, c.cupInto);
        EXPECT_EQ(SavedCups(), c.total);
    }
}

// Space and N add cups only in a developer build.
TEST_F(HeroWayTest, DeveloperKeysOnlyInDeveloperBuilds) {
    const struct {
        bool developer;
        engine::KeyCode key;
        int cupInto;
    } cases[] = {{false, engine::KeyCode::Space, 3}, {false, engine::KeyCode::N, 3},
                 {true, engine::KeyCode::Space, 10}, {true, engine::KeyCode::N, 2}};
    for (const auto& c : cases) {
        Build(SaveBattlePass{3, {}});
        bp->_cupAddTest = 7;
        engine::Application::isDebugBuild = c.developer;
        engine::Input::SetKey(c.key, true);
        StepFrame();
        engine::Input::SetKey(c.key, false);
        Settle();
        engine::Application::isDebugBuild = false;
        EXPECT_EQ(bp->GetBattlePassItem(0)->_cupInto, c.cupInto) << c.developer;
    }
}

// Claims: a tap stores the item once and gives its reward once; the gold panel takes the newest
// claim still pending (item 0's loot box, the first of the hero way); with none left it does
// nothing.
TEST_F(HeroWayTest, ClaimsAreStoredOnceAndGrantedOnce) {
    Build(SaveBattlePass{20, {}});  // items 0 (box) and 1 (300 coins) full
    ASSERT_EQ(bp->ItemsToGetCount(), 2);
    EXPECT_TRUE(parts.strip->_itemToGetPanel->activeSelf());
    const int coins = wallet->MoneyAmount();
    ViewOf(1)->OnMouseClick();
    ViewOf(1)->OnMouseClick();
    parts.strip->OnGoldPanelClicked();
    parts.strip->OnGoldPanelClicked();
    StepFrames(3);
    EXPECT_EQ(SavedClaims(), (std::vector<int>{1, 0}));
    EXPECT_EQ(wallet->MoneyAmount(), coins + 300);
    EXPECT_TRUE(ViewOf(0)->IsGeted && ViewOf(1)->IsGeted);
    EXPECT_EQ(parts.revardPanel->OpenedBoxCount(), 1);
    EXPECT_EQ(parts.revardPanel->LastOpenedBox(), 0);
    EXPECT_TRUE(parts.revardPanel->LastBoxWasFirstInHeroWay());
    EXPECT_EQ(bp->ItemsToGetCount(), 0);
    EXPECT_FALSE(parts.strip->_itemToGetPanel->activeSelf());
    // A claim that reaches the grant again (a stale view) is refused by the stored index.
    bp->GrantClaim(ViewOf(1));
    EXPECT_EQ(wallet->MoneyAmount(), coins + 300);
}

// The endless item: each claim takes 280 cups off the saved total; the view stays golden while
// refills wait.
TEST_F(HeroWayTest, EndlessClaimsLowerTheTotalPerRefill) {
    Build(SaveBattlePass{7490, {}});
    Settle(60);
    ItemView* endless = ViewOf(84);
    ASSERT_EQ(bp->Endless()->CountToOpen, 2);
    endless->OnMouseClick();
    StepFrames(3);
    EXPECT_EQ(SavedCups(), 7210);
    EXPECT_EQ(bp->Endless()->CountToOpen, 1);
    EXPECT_TRUE(endless->IsReadyToGet());
    EXPECT_TRUE(endless->_button->interactable);
    endless->OnMouseClick();  // the last one: back to the regular look
    StepFrames(3);
    EXPECT_EQ(SavedCups(), 6930);
    EXPECT_EQ(bp->Endless()->CountToOpen, 0);
    EXPECT_FALSE(endless->_button->interactable);
    EXPECT_EQ(endless->BackSprite(), endless->_sprites[0].get());
    EXPECT_EQ(parts.revardPanel->OpenedBoxCount(), 2);
    EXPECT_TRUE(SavedClaims().empty());
}

// A claim in the real store: after the tap the store is closed and opened again (a kill);
// the claim is in the file, the item shows claimed on the next start and gives nothing more.
TEST_F(HeroWayTest, ClaimSurvivesAKillAndIsNotGrantedAgain) {
    Build(SaveBattlePass{20, {}});
    ViewOf(1)->OnMouseClick();
    StepFrames(3);
    const int coins = wallet->MoneyAmount();
    engine::PlayerPrefs::Close();
    Save::_BattlePass::SaveBattlePassStruct.reset();
    Save::_BattlePass::LoadBattlePass();
    Build(Save::_BattlePass::SaveBattlePassStruct);
    EXPECT_EQ(SavedClaims(), std::vector<int>{1});
    EXPECT_TRUE(ViewOf(1)->IsGeted);
    EXPECT_EQ(bp->ItemsToGetCount(), 1);  // item 0 only
    bp->GrantClaim(ViewOf(1));
    StepFrames(3);
    EXPECT_EQ(wallet->MoneyAmount(), coins);
}

// The endless item counts on past the track without overflow.
TEST_F(HeroWayTest, EndlessItemSaturatesInsteadOfOverflowing) {
    Build(SaveBattlePass{6930, {}});
    EndlessBattlePassItem* endless = bp->Endless();
    int n = INT_MAX;
    endless->AddCup(n, false);
    n = INT_MAX;
    endless->AddCup(n, false);
    EXPECT_EQ(endless->_cupInto, INT_MAX);
    EXPECT_EQ(endless->CupIntoToRender, INT_MAX);
    EXPECT_EQ(PlayerPrefsExtension::GetInt(EndlessBattlePassItem::kCupIntoToRenderKey), INT_MAX);
    EXPECT_EQ(endless->CountToOpen, 2);
}

// Culling: around the item at the viewport's centre, five items show and the two beyond each
// side hide (the centre item rounds halves to the even one).
TEST_F(HeroWayTest, CullingShowsTheItemsAroundTheViewportCentre) {
    Build(std::nullopt);
    int shown = 0;
    for (int i = 0; i < 84; ++i) shown += bp->GetBattlePassItem(i)->Revards->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 0);  // until the panel opens
    parts.battlePass->_mainBattlePassPanel->SetActive(true);
    StepFrame();
    EXPECT_TRUE(bp->GetBattlePassItem(4)->Revards->activeSelf());
    engine::RectTransform* content = parts.scroll->content;
    const struct {
        float x;
        int focus;
    } cases[] = {{-1, 4}, {-2400, 14}, {-6000, 28}, {-6120, 29}, {-6240, 30}};
    for (const auto& c : cases) {
        content->anchoredPosition.x = c.x;
        StepFrame();
        ASSERT_EQ(parts.culling->FocusItem(), c.focus) << c.x;
        for (int i = c.focus - 5; i <= c.focus + 3; ++i) {
            if (i < 0) continue;
            const BattlePassItem* item = bp->GetBattlePassItem(i);
            const bool on = i >= c.focus - 3 && i <= c.focus + 1;
            EXPECT_EQ(item->Revards->activeSelf(), on) << c.x << " item " << i;
            EXPECT_EQ(item->SeparatorOnScene->activeSelf(), on) << c.x << " item " << i;
        }
    }
}

// The focus button scrolls the content to the player's marker, then hides; scrolled away, it
// shows again with its arrow toward the marker.
TEST_F(HeroWayTest, FocusButtonScrollsToTheMarker) {
    Build(SaveBattlePass{700, {}});  // item 23 current: the marker far to the right
    parts.battlePass->_mainBattlePassPanel->SetActive(true);
    engine::RectTransform* content = parts.scroll->content;
    const float marker = parts.view->_cupPlayerPanel->anchoredPosition.x;
    ASSERT_GT(marker, 3000);
    StepFrame();
    EXPECT_TRUE(parts.focus->_buttonImage->activeSelf());
    EXPECT_EQ(parts.focus->ArrowLookDirection(), 60);
    parts.focus->SetPadding();
    StepFrames(20);
    EXPECT_FALSE(parts.focus->IsMoving());
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -(marker - 960));
    EXPECT_FALSE(parts.focus->_buttonImage->activeSelf());
    content->anchoredPosition.x = -(marker - 960) - 2500;
    StepFrames(3);
    EXPECT_TRUE(parts.focus->_buttonImage->activeSelf());
    EXPECT_EQ(parts.focus->ArrowLookDirection(), -60);
}

// The reward panel: a token of 1 shows only the info text, of 10 the amount in front; a gun
// gives itself with 10 cards and shows its card with the gun on the menu character.
TEST_F(HeroWayTest, RewardPanelGrantsAndShowsByType) {
    Build(std::nullopt);
    RevardPanel* panel = parts.revardPanel;
    auto* view = panel->GetComponent<RevardPanelView>();
    BattlePassRevardSO token;
    token.RevardType = RevardType::TOKEN;
    token.InfoText = "TOKENS";
    MultiplyLootSO health;
    health._needToOpenItem = 100;
    panel->_healtSO = &health;
    for (int amount : {1, 10}) {
        BattlePassItem item(10, 0, {}, &token, false);
        item._itemsCountToAdd = amount;
        panel->OpenRevardPanel(&item);
        EXPECT_EQ(view->_revardInfo->text(), amount == 1 ? "TOKENS" : "10 TOKENS");
        EXPECT_TRUE(view->_tokenObject->activeSelf());
        EXPECT_EQ(view->BackShineMask(), view->_tokenShineSprite.get());
    }
    EXPECT_EQ(health.PlayerHaveCards(), 11);

    GunSO gun;
    gun._weaponType = WeaponType::GrenadeGun;
    MultiplyLootSO gunLoot;
    gunLoot._loot = &gun;
    gunLoot._needToOpenItem = 20;
    GunSO pistol;
    WeaponManager::Init({&pistol, &gun}, nullptr);
    WeaponManager::SetPlayerWeapon(WeaponType::Pistol, false);
    BattlePassRevardSO gunReward;
    gunReward.RevardType = RevardType::GUN;
    gunReward.MultiplyLootSO = &gunLoot;
    BattlePassItem item(10, 0, {}, &gunReward, false);
    panel->OpenRevardPanel(&item);
    EXPECT_TRUE(gunLoot.IsOpen());
    EXPECT_EQ(gunLoot.PlayerHaveCards(), 10);
    EXPECT_FALSE(gunLoot._isMarkAsUsed);
    EXPECT_EQ(view->ShownLoot(), &gunLoot);
    EXPECT_TRUE(view->_weaponCardObjectWitout->activeSelf());
    EXPECT_FALSE(view->_tokenObject->activeSelf());
    // On the menu character until kept or declined.
    auto* preview = panel->GetComponent<RevardCharacterPrevie>();
    EXPECT_EQ(preview->_savedWeaponType, WeaponType::Pistol);
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::GrenadeGun);
    preview->AcceptWithoutEquiped();
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::Pistol);
}

// The "Cards" item: the chooser opens with one card per gun, open guns first; accept stays off
// until an open gun is picked; accepting stores the claim and gives that gun the item's cards.
TEST_F(HeroWayTest, CardsItemGoesToTheChosenGun) {
    GunSO open, closed;
    MultiplyLootSO openLoot, closedLoot;
    openLoot._loot = &open;
    openLoot._needToOpenItem = 20;
    openLoot._isOpen = true;
    closedLoot._loot = &closed;
    closedLoot._needToOpenItem = 20;
    Build(SaveBattlePass{220, {}});  // items 0..11 full; item 11 gives 8 cards
    GridPanelFiller* grid = parts.cardPanel->_gridPanelFiller;
    // The grid as its scene would list the guns: a closed one first.
    for (LootSO* loot : {static_cast<LootSO*>(&closedLoot), static_cast<LootSO*>(&openLoot)}) {
        auto* card = engine::Instantiate(grid->_card, grid->transform())->GetComponent<BattlePassSpace::Card>();
        card->Loot = loot;
        const_cast<std::vector<BattlePassSpace::Card*>&>(grid->Cards()).push_back(card);
        card->OnClickAction.Add(grid, &GridPanelFiller::OnCardClick);
    }
    ASSERT_TRUE(bp->GetBattlePassItem(11)->_battlePassRevardSO->IsCards());
    ViewOf(11)->OnMouseClick();
    StepFrames(2);
    ASSERT_TRUE(parts.cardPanel->IsOpen());
    EXPECT_TRUE(SavedClaims().empty());
    EXPECT_EQ(grid->Cards().front()->Loot, &openLoot);
    EXPECT_FALSE(grid->_buttonAccept->interactable);
    parts.cardPanel->OnCloseClick();  // nothing chosen: nothing happens
    EXPECT_TRUE(parts.cardPanel->IsOpen());
    grid->Cards().back()->OnClick();  // the closed gun
    EXPECT_FALSE(grid->_buttonAccept->interactable);
    grid->Cards().front()->OnClick();
    EXPECT_TRUE(grid->_buttonAccept->interactable);
    EXPECT_EQ(grid->Cards().front()->_cardText->text(), "+8");
    parts.cardPanel->OnCloseClick();
    EXPECT_EQ(openLoot.PlayerHaveCards(), 8);
    EXPECT_EQ(closedLoot.PlayerHaveCards(), 0);
    EXPECT_EQ(SavedClaims(), std::vector<int>{11});
    EXPECT_FALSE(parts.cardPanel->IsOpen());
}

// The cup flight: nothing for half a second, then the cups burst out, home in on the strip and
// hide with rising pitch; the first to arrive ends the flight once, through the one listener
// that is assigned.
TEST_F(HeroWayTest, CupFlightEndsOncePerShot) {
    Build(std::nullopt);
    CupParticles* cups = parts.cups;
    ASSERT_EQ(cups->Cups().size(), 8u);
    int ends = 0, replaced = 0;
    cups->OnCoinFinishFly.Set([&](bool) { ++replaced; });
    cups->OnCoinFinishFly.Set([&](bool fast) {
        ++ends;
        EXPECT_FALSE(fast);
    });
    cups->Shoot();
    StepFrames(25);
    EXPECT_FALSE(cups->IsFlying());
    for (const CupPhysic& cup : cups->Cups()) EXPECT_FALSE(cup.IsMoving);
    StepFrames(10);
    EXPECT_TRUE(cups->IsFlying());
    for (int i = 0; i < 600 && cups->IsFlying(); ++i) StepFrame();
    EXPECT_FALSE(cups->IsFlying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_NEAR(cups->Pitch(), 1.08f, 1e-4f);
    for (const CupPhysic& cup : cups->Cups()) EXPECT_FALSE(cup.RectTransform->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Tolvern
