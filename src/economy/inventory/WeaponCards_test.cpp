// The weapon cards and the menu badges: a card's progress, fill and arrow, the locked side and
// where it is found, the grid's order and selection, the affordable-upgrade badge and the
// new-item dot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/GunSO.h"
#include "economy/GunUpgradeView.h"
#include "economy/LootContainer.h"
#include "economy/LootGroupDB.h"
#include "economy/MultiplyLootSO.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/NewShopItemDetector.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopCardAnimation.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/localisation/TextEvents.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

using engine::GameObject;

// Guns with their card loots, a coin wallet, and cards built as the scene builds them.
class WeaponCardsTest : public engine::testing::EngineTest {
protected:
    // MakeCard is registered under the same name that MakeGrid hands to engine::Template, so a
    // grid in these tests builds its cards with the same function the tests call directly.
    void SetUp() override {
        EngineTest::SetUp();
        auto* w = GameObject::Create("Wallet")->AddComponent<Wallet>();
        w->Init();
        wallet = w;
        engine::Templates::Register("TestWeaponCard", &MakeCard);
    }
    // Adds one gun and its loot at the end of the database, so the order of calls is the database
    // order. The returned pointer stays valid while the vectors grow, because they hold
    // unique_ptrs and only those move. `need` is the card count shown after the slash, 10 unless a
    // test says otherwise.
    MultiplyLootSO* AddGun(const std::string& name, WeaponType type, bool open, int need = 10) {
        auto gun = std::make_unique<GunSO>();
        gun->name = name + "SO";
        gun->_lootName = name;
        gun->_weaponType = type;
        auto loot = std::make_unique<MultiplyLootSO>();
        loot->name = name + "LootSO";
        // The loot and the group keep plain pointers, taken here before the owners are moved into
        // the fixture's vectors; after the moves gun and loot are null.
        loot->_loot = gun.get();
        loot->_needToOpenItem = need;
        loot->_isOpen = open;
        group.LootSO.push_back(loot.get());
        guns.push_back(std::move(gun));
        loots.push_back(std::move(loot));
        return loots.back().get();
    }
    static engine::Text* Label(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Text>();
    }
    // Wires a whole card while its root is inactive and turns it on last, so whatever activation
    // sets off finds the fields filled. It is static and takes nothing, which lets it serve as the
    // registered template as well.
    static GameObject* MakeCard() {
        GameObject* root = GameObject::Create("TestWeaponCard");
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        auto* card = root->AddComponent<ShopCard>();
        auto* motion = root->AddComponent<ShopCardAnimation>();
        card->_itemImage = root->AddComponent<engine::Image>();
        // The localised text component goes on the same object as the Text that Label made, which
        // is why the call goes back through gameObject().
        card->_name_T = Label(root, "Name")->gameObject()->AddComponent<DynamicTextEvent>();
        card->_openPlaceText = Label(root, "FindIn")->gameObject()->AddComponent<DynamicTextEvent>();
        card->_level_T = Label(root, "Level");
        card->_progressText = Label(root, "Count");
        // The loop runs over the addresses of the card's fields, so each one receives an object of
        // its own. It has to come before the fill is built, since the fill is parented to
        // _progressPanel.
        for (GameObject** go : {&card->_newIndicator, &card->_selectedToggleImage, &card->_selectedBackgroundPanel,
                                &card->_progressPanel, &card->_closedPanel, &card->_upperShine}) {
            *go = GameObject::Create("Part");
            (*go)->transform()->SetParent(root->transform(), false);
        }
        GameObject* fill = GameObject::Create("Fill");
        fill->transform()->SetParent(card->_progressPanel->transform(), false);
        card->_progressSlide = fill->AddComponent<engine::RectTransform>();
        // Anchors on all four sides with a zero sizeDelta make the fill exactly as large as its
        // panel. Both offsets therefore start at zero, and offsetMax().x later reads as the
        // distance from the right edge, negative towards the inside.
        card->_progressSlide->anchorMin = {0, 0};
        card->_progressSlide->anchorMax = {1, 1};
        card->_progressSlide->sizeDelta = {0, 0};
        card->_progressSlideImage = fill->AddComponent<engine::Image>();
        GameObject* arrow = GameObject::Create("Arrow");
        arrow->transform()->SetParent(root->transform(), false);
        // The 10 passed here is the peak height that the hop check at the end of the progress test
        // expects.
        motion->_arrowAnimator = ArrowAnimator(arrow->AddComponent<engine::RectTransform>(), 2, 10, 0.1f, 0.1f);
        root->SetActive(true);
        return root;
    }
    // Builds a grid over the guns added so far, so a test adds its guns first: the cards are
    // expected as soon as this returns, with no frame stepped in between. The grid object stays
    // inactive until its group, template and database are set.
    CardGrid* MakeGrid() {
        GameObject* go = GameObject::Create("Grid");
        go->SetActive(false);
        GameObject* cards = GameObject::Create("Cards");
        cards->transform()->SetParent(go->transform(), false);
        auto* grid = go->AddComponent<CardGrid>();
        grid->_availableItemGroup = cards->transform();
        grid->_cardInstance = engine::Template("TestWeaponCard");
        grid->_gunDB = &group;
        // Records which card the grid hands to the tutorial, so a test can compare it with the
        // pistol's.
        grid->_pistolUpgradeTutorial = [this](ShopCard* c) { pistolCard = c; };
        go->SetActive(true);
        return grid;
    }

    Wallet* wallet = nullptr;
    // Owns nothing: its entries point into loots.
    LootGroupDB group;
    std::vector<std::unique_ptr<GunSO>> guns;
    // Declared after guns and so destroyed before them; a loot never outlives the gun it points
    // to.
    std::vector<std::unique_ptr<MultiplyLootSO>> loots;
    ShopCard* pistolCard = nullptr;
};

// 7 of 10: a yellow fill 47.4 short of the right edge, no arrow; 12 of 10: full, green, the
// arrow jumping; a level-2 gun shows "Lvl 3".
TEST_F(WeaponCardsTest, ACardShowsItsProgressFillAndArrow) {
    MultiplyLootSO* pistol = AddGun("PISTOL", WeaponType::Pistol, true);
    ShopCard* card = MakeCard()->GetComponent<ShopCard>();
    // The right edge runs from -153.8 with no cards to -1.8 when full, a span of 152. Seven of ten
    // gives -153.8 + 0.7 * 152 = -47.4, and 12 of 10 stops at -1.8 instead of running past the
    // panel. The empty case comes after the full one on the same card, so it also proves that the
    // green colour and the arrow are taken back.
    const struct {
        int cards;
        float right;
        bool green;
    } cases[] = {{7, -47.4f, false}, {12, -1.8f, true}, {0, -153.8f, false}};
    for (const auto& c : cases) {
        pistol->_playerHaveCards = c.cards;
        card->SetLootInfo(pistol);
        EXPECT_EQ(card->_progressText->text(), std::to_string(c.cards) + " / 10");
        EXPECT_NEAR(card->_progressSlide->offsetMax().x, c.right, 1e-4) << c.cards;
        EXPECT_NEAR(card->_progressSlide->offsetMin().x, 0, 1e-4) << "the left edge stays";
        EXPECT_EQ(card->_progressSlideImage->color, c.green ? card->_greenSlide : card->_yellowSlide);
        EXPECT_EQ(card->Animation()->_arrowAnimator._isAnimationg, c.green);
        EXPECT_EQ(card->Animation()->_arrowAnimator._arrow->gameObject()->activeSelf(), c.green);
        EXPECT_TRUE(card->_progressPanel->activeSelf());
    }
    // Level counts from zero while the label counts from one, hence 3 for a Level of 2.
    static_cast<GunSO*>(pistol->Loot())->Level = 2;
    card->SetLootInfo(pistol);
    EXPECT_EQ(card->_level_T->text(), "anywindow.lvl 3");  // no table in this test: the key shows

    // The arrow hops for one second of its time, then rests a tenth of a second.
    ArrowAnimator& arrow = card->Animation()->_arrowAnimator;
    // The last case left the arrow stopped, so it is started by hand. A step of 0.25 brings it to
    // sin(pi / 2) = 1, the full height of 10; a second equal step ends the hop at exactly 0 and
    // _charge reads 1. The next 0.05 falls inside the rest and must not advance _arrowTime.
    arrow.StartAnimation();
    arrow.Step(0.25f);
    EXPECT_NEAR(arrow._arrow->transform()->localPosition().y, 10 * std::sin(3.14159265f * 0.5f), 1e-3);
    arrow.Step(0.25f);
    EXPECT_EQ(arrow._arrow->transform()->localPosition().y, 0);
    EXPECT_EQ(arrow._charge, 1);
    arrow.Step(0.05f);
    EXPECT_EQ(arrow._arrowTime, 0) << "paused";
}

// Locked cards: grey, "LOCKED", the hero-way guns found on the hero way whatever the editor
// says, the others where the editor says.
TEST_F(WeaponCardsTest, TheLockedSideSaysWhereTheGunIsFound) {
    // All three guns get the same WeaponType below, so the hero-way rule can only come from the
    // gun's name. BAZOOKA is the control: its editor value has to survive.
    const struct {
        const char* name;
        OpenPlace editor, shown;
    } cases[] = {{"GRENADE GUN", OpenPlace::LootBox, OpenPlace::HeroWay},
                 {"BLOBBER", OpenPlace::SkinBox, OpenPlace::HeroWay},
                 {"BAZOOKA", OpenPlace::SkinBox, OpenPlace::SkinBox}};
    for (const auto& c : cases) {
        MultiplyLootSO* loot = AddGun(c.name, WeaponType::Bazooka, false);
        ShopCard* card = MakeCard()->GetComponent<ShopCard>();
        // Must be set before SetSecretSide, which may overwrite this very field; the checks below
        // read the result back from it.
        card->_findInPlace = c.editor;
        card->SetSecretSide(loot);
        EXPECT_EQ(card->_findInPlace, c.shown) << c.name;
        // The label is given the enum's name as its text key, not a finished sentence.
        EXPECT_EQ(card->_openPlaceText->_itemID, engine::Enum::ToString(c.shown));
        EXPECT_EQ(card->_progressText->text(), "LOCKED");
        EXPECT_EQ(card->_level_T->text(), "");
        EXPECT_FALSE(card->_progressPanel->activeSelf());
        EXPECT_TRUE(card->_closedPanel->activeSelf());
        EXPECT_EQ(card->_itemImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    }
}

// Open guns first in database order, locked ones after; the player's gun is clicked and
// equipped; a locked card clicked by the player becomes the clicked card without being
// selected; closing puts the grid back on the equipped gun; an upgrade event rebinds the cards.
TEST_F(WeaponCardsTest, TheGridOrdersSelectsAndReopensOnTheEquippedGun) {
    // The locked gun is put between the two open ones, so the expected pistol, shotgun, bazooka
    // order cannot come out of plain database order.
    MultiplyLootSO* pistol = AddGun("PISTOL", WeaponType::Pistol, true);
    MultiplyLootSO* bazooka = AddGun("BAZOOKA", WeaponType::Bazooka, false);
    MultiplyLootSO* shotgun = AddGun("SHOTGUN", WeaponType::ShotGun, true);
    WeaponManager::Init({static_cast<GunSO*>(pistol->Loot()), static_cast<GunSO*>(bazooka->Loot()),
                         static_cast<GunSO*>(shotgun->Loot())},
                        nullptr);
    // The gun has to be in the player's hands before the grid is made, because the grid picks its
    // first clicked card from it. The shotgun is not the first gun, so a grid that simply took its
    // first card would fail.
    WeaponManager::SetPlayerWeapon(WeaponType::ShotGun, false);
    CardGrid* grid = MakeGrid();
    EXPECT_FALSE(grid->gameObject()->activeSelf()) << "the weapon tab starts hidden";
    // An ASSERT, since the lines below index into the list.
    ASSERT_EQ(grid->Cards().size(), 3u);
    EXPECT_EQ(pistolCard, grid->Cards()[0]);
    std::vector<LootSO*> order;
    // Walks the children of the group rather than Cards(), because the order on screen is the
    // order of the siblings.
    for (int i = 0; i < grid->AvailableItemGroup()->childCount(); ++i)
        order.push_back(grid->AvailableItemGroup()->GetChild(i)->GetComponent<ShopCard>()->LootInfo());
    EXPECT_EQ(order, (std::vector<LootSO*>{pistol, shotgun, bazooka}));
    ShopCard* shotgunCard = grid->CardOfWeaponType(WeaponType::ShotGun);
    EXPECT_EQ(grid->ClickedCard(), shotgunCard);
    EXPECT_EQ(grid->EquipedLoot(), shotgunCard);
    EXPECT_TRUE(shotgunCard->IsSelected());
    EXPECT_TRUE(shotgunCard->_selectedToggleImage->activeSelf());

    ShopCard* bazookaCard = grid->CardOfWeaponType(WeaponType::Bazooka);
    // Clicking the locked card takes the selection from the shotgun without giving it to the
    // bazooka, so for the moment neither of the two is selected.
    bazookaCard->OnSelect(true);
    EXPECT_EQ(grid->ClickedCard(), bazookaCard);
    EXPECT_FALSE(bazookaCard->IsSelected());
    EXPECT_FALSE(shotgunCard->IsSelected());
    EXPECT_TRUE(bazookaCard->_closedPanel->activeSelf());

    // Goes back to the equipped gun, not to the last one clicked, which was the bazooka.
    grid->OnShopClose();
    EXPECT_EQ(grid->ClickedCard(), shotgunCard);
    EXPECT_TRUE(shotgunCard->IsSelected());

    pistol->AddCards(4);  // the loot's upgrade event: every card is bound again
    EXPECT_EQ(grid->Cards()[0]->_progressText->text(), "4 / 10");
}

// The badge counts the upgrades the coins and cards allow: 9 shows "9", 10 shows "!", none
// hides the dot; it follows the wallet while enabled.
TEST_F(WeaponCardsTest, TheUpgradeBadgeCountsAffordableUpgrades) {
    // Each gun needs 10 cards, and the cases below put the price of a first upgrade at 120 coins.
    for (int i = 0; i < 10; ++i) AddGun("GUN" + std::to_string(i), WeaponType::Pistol, true);
    GameObject* go = GameObject::Create("Badge");
    go->AddComponent<LootContainer>()->_lootGroupDB = &group;
    // Switched off before the badge is added, so that its container, dot and label are set by the
    // time it is enabled.
    go->SetActive(false);
    auto* badge = go->AddComponent<GunUpgradeView>();
    badge->_lootContainer = go->GetComponent<LootContainer>();
    badge->_redDot = GameObject::Create("Dot");
    badge->_upgradeCount = Label(badge->_redDot, "Count");
    go->SetActive(true);
    EXPECT_EQ(badge->ShownCount(), 0);
    EXPECT_FALSE(badge->_redDot->activeSelf());
    // Every gun is held against the whole purse on its own: 120 coins pay for one upgrade, yet
    // nine guns with enough cards show "9". One coin less and none can be afforded, so the count
    // drops to 0 and the dot goes.
    const struct {
        int upgradable, coins;
        const char* text;
    } cases[] = {{9, 120, "9"}, {10, 120, "!"}, {10, 119, "0"}};
    for (const auto& c : cases) {
        // Writing the cards directly tells nobody, so they are set before the wallet call that
        // makes the badge count again. The second case adds 0 coins and still expects "!", so even
        // a change of zero has to reach the badge. The third adds -1.
        for (int i = 0; i < 10; ++i) loots[i]->_playerHaveCards = i < c.upgradable ? 10 : 0;
        wallet->AddMoney(c.coins - wallet->MoneyAmount());
        EXPECT_EQ(badge->_upgradeCount->text(), c.text) << c.coins;
        EXPECT_EQ(badge->_redDot->activeSelf(), std::string(c.text) != "0");
    }
    badge->SetEnabled(false);
    wallet->AddMoney(1);
    EXPECT_EQ(badge->_upgradeCount->text(), "0") << "disabled: no longer follows";
    // Init counts afresh even while the badge is disabled: the extra coin brought the purse back
    // to 120, enough for all ten guns.
    badge->Init();
    EXPECT_EQ(badge->_upgradeCount->text(), "!");
}

// The dot stays until every open loot has had its card seen once, the pistol open from the
// start included.
TEST_F(WeaponCardsTest, TheNewItemDotStaysUntilEveryOpenCardIsSeen) {
    MultiplyLootSO* pistol = AddGun("PISTOL", WeaponType::Pistol, true);
    pistol->_isAvaliableFromStart = true;
    MultiplyLootSO* bazooka = AddGun("BAZOOKA", WeaponType::Bazooka, false);
    GameObject* go = GameObject::Create("Detector");
    auto* container = go->AddComponent<LootContainer>();
    container->_lootGroupDB = &group;
    auto* detector = go->AddComponent<NewShopItemDetector>();
    detector->_lootContainers = {container};
    detector->_redDot = GameObject::Create("Dot");
    // The first check is left to the frame step, by which time the fields are set; the later ones
    // are called by hand.
    StepFrame();
    EXPECT_TRUE(detector->_redDot->activeSelf());
    // Clicking the pistol is enough to clear the dot although the bazooka was never looked at: a
    // locked loot does not count as new.
    pistol->OnClick();
    detector->OnRefresh();
    EXPECT_FALSE(detector->_redDot->activeSelf());
    // Three cards are fewer than the 10 an upgrade needs, but they open the locked gun, and an
    // open gun not yet seen brings the dot back.
    bazooka->AddCards(3);
    detector->OnRefresh();
    EXPECT_TRUE(detector->_redDot->activeSelf());
    bazooka->OnClick();
    detector->OnRefresh();
    EXPECT_FALSE(detector->_redDot->activeSelf());
}

}  // namespace
}  // namespace Tolvern
