// The weapon preview: stat rows by level and by class, the upgrade button against coins and
// cards, the buttons of locked guns, and the older loot info panel with its text rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/GunPreviewInfoPanelView.h"
#include "economy/inventory/LootInfoPanelView.h"
#include "economy/inventory/LootItemStat.h"
#include "economy/inventory/ShopCard.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "saves/Save.h"
#include "support/EngineTest.h"
#include "ui/WaitCustom.h"
#include "ui/kit/Progressbar.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {
namespace {

using engine::GameObject;

// Returns the object and not a component, so callers can add whichever widget the field needs; the
// RectTransform is already there.
GameObject* ChildOf(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// Holds one gun and one loot at a time, together with the card that carries the loot to the panel.
class WeaponPreviewTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<WaitCustom>();
        wallet = menu->AddComponent<Wallet>();
        wallet->Init();
    }
    // Replaces the fixture's gun and loot, which frees the former pair. A card, row or panel bound
    // to the old ones has to be bound again before it is used. The loot needs 10 cards at level 0,
    // and the cases below show that need growing with the level: 20 at level 1 and 30 at level 2.
    MultiplyLootSO* Gun(const std::string& name, int damage, bool open, int level = 0) {
        gun = std::make_unique<GunSO>();
        gun->name = name + "SO";
        gun->_lootName = name;
        gun->DefaultDamage = damage;
        gun->Level = level;
        // Feeds the fixed range row; the damage rows do not depend on it.
        gun->_range = Strength::Medium;
        loot = std::make_unique<MultiplyLootSO>();
        loot->name = name + "LootSO";
        loot->_loot = gun.get();
        loot->_needToOpenItem = 10;
        loot->_isOpen = open;
        return loot.get();
    }
    // Builds a stat row with its bar and view, inactive until every part is in place.
    // _lootItemStatsView is not set here although a test reads it later, so the row has to find
    // the view on its own object.
    static LootItemStat* Row(StatsType type, bool isStatic) {
        GameObject* go = GameObject::Create("Row");
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        auto* bar = go->AddComponent<Helper::Progressbar>();
        bar->_backFill = ChildOf(go, "Back")->GetComponent<engine::RectTransform>();
        bar->_backFill->sizeDelta = {300, 20};
        bar->_progressImage = ChildOf(go, "Current")->GetComponent<engine::RectTransform>();
        bar->_nextLevelProgressImage = ChildOf(go, "Next")->GetComponent<engine::RectTransform>();
        auto* view = go->AddComponent<LootItemStatView>();
        view->_fillbar = bar;
        view->_upgradeArrow = ChildOf(go, "Arrow")->GetComponent<engine::RectTransform>();
        auto* row = go->AddComponent<LootItemStat>();
        row->_fillbar = bar;
        row->_statsType = type;
        // A static row shows a class that levels do not move; the others fill up as the gun's
        // level rises.
        row->_isStaticStats = isStatic;
        go->SetActive(true);
        return row;
    }
    // The panel with its view, its buttons and a damage row, bound to a card of the loot.
    GunPreviewInfoPanel* Panel(MultiplyLootSO* bound) {
        // The parts are wired from the inside out on an inactive object. Only once that is
        // switched on is the loot selected, so OnSelectLoot meets a panel that is already set up.
        GameObject* go = GameObject::Create("Preview");
        go->SetActive(false);
        auto* view = go->AddComponent<GunPreviewInfoPanelView>();
        view->_image = ChildOf(go, "Picture")->AddComponent<engine::Image>();
        view->_lockImage = ChildOf(go, "Lock");
        view->_findInText = ChildOf(go, "FindIn")->AddComponent<DynamicTextEvent>();
        view->_findInText->gameObject()->AddComponent<engine::Text>();
        GameObject* buttons = ChildOf(go, "Buttons");
        auto* group = buttons->AddComponent<GunInventaryButtonsGroup>();
        group->_equipButton = ChildOf(buttons, "Equip")->AddComponent<engine::Button>();
        group->_equipText = ChildOf(buttons, "EquipText")->AddComponent<engine::Text>();
        group->_upgradeButton = ChildOf(buttons, "Upgrade")->AddComponent<engine::Button>();
        group->_upgradeText = ChildOf(buttons, "UpgradeText")->AddComponent<engine::Text>();
        group->_priceText = ChildOf(buttons, "Price")->AddComponent<engine::Text>();
        view->_gunInventaryButtonsGroup = group;
        auto* panel = go->AddComponent<GunPreviewInfoPanel>();
        panel->_gunPreviewInfoPanelView = view;
        panel->_itemStats = {Row(StatsType::Damage, false)};
        go->SetActive(true);
        // The card is a bare ShopCard without pictures or labels: it is only there to carry the
        // loot. It must have its loot before OnSelectLoot, because the panel is given the card and
        // not the loot.
        GameObject* cardObject = GameObject::Create("Card");
        card = cardObject->AddComponent<ShopCard>();
        card->SetLootInfo(bound);
        panel->OnSelectLoot(card, false, false);
        return panel;
    }

    Wallet* wallet = nullptr;
    std::unique_ptr<GunSO> gun;
    std::unique_ptr<MultiplyLootSO> loot;
    ShopCard* card = nullptr;
};

// The damage row fills in five steps of 0.2 a lap, starting from the damage class; a fixed row
// shows its class less one step and never its arrow.
TEST_F(WeaponPreviewTest, StatRowsFillByLevelAndByClass) {
    // The filled steps are the damage class plus the level, counted in laps of five. Damage 84
    // starts at one step: level 4 makes five steps, a full row at 1.0, and level 5 makes six,
    // which is 0.2 again on lap 1. Damage 200 starts at four steps, so a single level already
    // fills the row.
    const struct {
        int damage, level;
        float value;
        int lap;
    } levels[] = {{84, 0, 0.2f, 0}, {84, 4, 1.0f, 0}, {84, 5, 0.2f, 1}, {200, 0, 0.8f, 0}, {200, 1, 1.0f, 0}};
    for (const auto& c : levels) {
        Gun("PISTOL", c.damage, true, c.level);
        LootItemStat* row = Row(StatsType::Damage, false);
        row->OnSetLoot(gun.get(), true);
        EXPECT_FLOAT_EQ(row->Value(), c.value) << c.damage << " level " << c.level;
        // The next value is simply one step further and does not wrap, so a full row gives 1.2.
        EXPECT_FLOAT_EQ(row->NextValue(), c.value + 0.2f);
        EXPECT_EQ(LootItemStat::GetProgressionAndGroupID(c.level, LootItemStat::RoundToProgressView(gun->Damage())).second,
                  c.lap);
    }
    EXPECT_EQ(LootItemStat::RoundToProgressView(0.1f), 1);  // never class 0

    // Two thirds less the 0.2 step is 0.4667.
    LootItemStat* range = Row(StatsType::Range, true);
    range->OnSetLoot(gun.get(), true);
    EXPECT_NEAR(range->Value(), 0.4667f, 1e-4);
    // Even when told that an upgrade is possible, a fixed row keeps its arrow hidden.
    range->CheckIsCanUpgrade(true);
    EXPECT_FALSE(range->_lootItemStatsView->_upgradeArrow->gameObject()->activeSelf());

    // The level row watches the gun: an upgrade moves it on; a second row leaves the first
    // one's watch alone; un-selecting ends the watch.
    Gun("PISTOL", 84, true, 3);
    LootItemStat* damage = Row(StatsType::Damage, false);
    LootItemStat* other = Row(StatsType::Damage, false);
    // The gun has a single OnUpgrade slot. The first row to bind takes it, and the second finds it
    // taken and only shows the value of that moment.
    damage->OnSetLoot(gun.get(), true);
    other->OnSetLoot(gun.get(), true);
    EXPECT_TRUE(damage->IsWatchingGun());
    EXPECT_FALSE(other->IsWatchingGun());
    // Level 3 becomes 4. The watching row goes from four steps to five, 1.0, while the other one
    // stays at the 0.8 it was bound with.
    gun->Upgrade();
    EXPECT_FLOAT_EQ(damage->Value(), 1.0f);
    EXPECT_FLOAT_EQ(other->Value(), 0.8f);
    // Un-selecting empties the slot, so the gun no longer calls a row that has let go of it.
    damage->OnUnselectLoot();
    EXPECT_FALSE(gun->OnUpgrade);
}

// A level-1 gun costs 240 coins: 239 leave the button off with the unaffordable sprite, 240
// turn it on. An upgrade short of coins or cards changes nothing; a full one pays both.
TEST_F(WeaponPreviewTest, TheUpgradeNeedsBothCoinsAndCardsAndPaysBoth) {
    MultiplyLootSO* pistol = Gun("PISTOL", 84, true, 1);
    GunPreviewInfoPanel* panel = Panel(pistol);
    auto* buttons = panel->_gunPreviewInfoPanelView->_gunInventaryButtonsGroup;
    // Each of the first two cases is short of one thing only. With 240 coins but 19 of 20 cards
    // the price still gets sprite 1 and the grey colour, so both tell whether the upgrade is
    // possible as a whole, not just whether the coins are there.
    const struct {
        int coins, cards;
        bool can;
        const char* price;
    } cases[] = {{239, 20, false, "<sprite=\"coin_atlas\" index=1>240"},
                 {240, 19, false, "<sprite=\"coin_atlas\" index=1>240"},
                 {240, 20, true, "<sprite=\"coin_atlas\" index=0>240"}};
    for (const auto& c : cases) {
        // Adds the difference, which may be zero, to bring the wallet to the exact amount of the
        // case.
        wallet->AddMoney(c.coins - wallet->MoneyAmount());
        pistol->_playerHaveCards = c.cards;
        // The cards were written straight into the field, so the panel has to be told to look
        // again.
        panel->OnLootValueChange(false);
        EXPECT_EQ(buttons->_upgradeButton->interactable, c.can) << c.coins << "/" << c.cards;
        EXPECT_EQ(buttons->_priceText->text(), c.price);
        EXPECT_EQ(buttons->_priceText->color, c.can ? engine::Color::white : engine::Color(0.5f, 0.5f, 0.5f, 1));
        // Leaves the loop with the one affordable case still set up; the paid upgrade below starts
        // from it.
        if (c.can) break;
        // The click handler is called directly, past the disabled button, so it has to refuse by
        // itself. The saved amount is compared as well as the wallet's, since a refusal must not
        // touch the save either.
        panel->OnUpgradeClick();
        EXPECT_EQ(wallet->MoneyAmount(), c.coins);
        EXPECT_EQ(Saves::Save::Shop::Money.Load(), c.coins);
        EXPECT_EQ(gun->Level, 1);
        EXPECT_EQ(pistol->PlayerHaveCards(), c.cards);
    }
    // Pays 240 coins and 20 cards at once, which leaves both at zero.
    panel->OnUpgradeClick();
    EXPECT_EQ(gun->Level, 2);
    EXPECT_EQ(wallet->MoneyAmount(), 0);
    EXPECT_EQ(Saves::Save::Shop::Money.Load(), 0);
    EXPECT_EQ(pistol->PlayerHaveCards(), 0);
    EXPECT_FALSE(buttons->_upgradeButton->interactable);
    // Damage 84 is one step and level 2 adds two more: three steps of 0.2.
    EXPECT_FLOAT_EQ(panel->_itemStats[0]->Value(), 0.6f) << "the damage row followed the level";
    panel->OnUpgradeClick();  // nothing is paid twice
    EXPECT_EQ(gun->Level, 2);
}

// A locked hero-way gun hides the whole button group and says it is found on the hero way; a
// locked pistol shows the group with equip off and no find-in label; cards from an
// advertisement turn equip on.
TEST_F(WeaponPreviewTest, LockedGunsShowTheirButtonsAndWhereTheyAreFound) {
    Gun("BLOBBER", 84, false);
    GunPreviewInfoPanel* panel = Panel(loot.get());
    GunPreviewInfoPanelView* view = panel->_gunPreviewInfoPanelView;
    EXPECT_FALSE(view->_gunInventaryButtonsGroup->gameObject()->activeSelf());
    EXPECT_TRUE(view->_findInText->gameObject()->activeSelf());
    EXPECT_EQ(view->_findInText->_itemID, "HeroWay");
    EXPECT_TRUE(view->_lockImage->activeSelf());
    EXPECT_EQ(view->_image->color, engine::Color(0.5f, 0.5f, 0.5f, 1));

    // The new pistol replaces the BLOBBER loot that the card was bound to, so the card and then
    // the panel are bound again at once.
    MultiplyLootSO* pistol = Gun("PISTOL", 84, false);
    card->SetLootInfo(pistol);
    panel->OnSelectLoot(card, false, false);
    EXPECT_TRUE(view->_gunInventaryButtonsGroup->gameObject()->activeSelf());
    EXPECT_FALSE(view->_gunInventaryButtonsGroup->_equipButton->interactable);
    EXPECT_FALSE(view->_findInText->gameObject()->activeSelf());
    // The place is written to the label even while it is hidden. The same view showed HeroWay a
    // moment ago, so this also proves that the former gun's place does not stick.
    EXPECT_EQ(view->_findInText->_itemID, "LootBox");
    panel->OnEquipClicked();  // a locked gun is never put in the player's hands
    EXPECT_FALSE(logs().Contains("SetPlayerWeapon"));

    // The cards come first, because they open the gun; the view is told afterwards and then draws
    // it as open.
    pistol->AddCards(20);
    view->OnWatchAdGetGun(pistol);
    EXPECT_TRUE(view->_gunInventaryButtonsGroup->_equipButton->interactable);
    EXPECT_FALSE(view->_lockImage->activeSelf());
    EXPECT_EQ(view->_image->color, engine::Color::white);
}

// The older panel: text rows by level, the card progress or an upgrade priced in coins; an
// upgrade without the cards pays nothing.
TEST_F(WeaponPreviewTest, TheLootInfoPanelShowsProgressOrItsUpgrade) {
    // Wired while inactive like the newer panel, but this one is handed its wallet through a
    // field.
    GameObject* go = GameObject::Create("Info");
    go->SetActive(false);
    auto* panel = go->AddComponent<LootInfoPanelView>();
    panel->_wallet = wallet;
    panel->_infoCanvas = ChildOf(go, "Canvas");
    panel->_level = ChildOf(go, "Level")->AddComponent<engine::Text>();
    panel->_priceText = ChildOf(go, "Price")->AddComponent<engine::Text>();
    panel->_progressText = ChildOf(go, "Progress")->AddComponent<engine::Text>();
    panel->_fillGroup = ChildOf(go, "Fill");
    panel->_fillImage = panel->_fillGroup->AddComponent<engine::Image>();
    panel->_upgradeButton = ChildOf(go, "Upgrade");
    panel->_buttonImage = panel->_upgradeButton->AddComponent<engine::Image>();
    // Two separate sprites, so the checks below can tell by pointer which of them the button
    // carries.
    panel->_activeButtonSprite = std::make_shared<engine::Sprite>("on");
    panel->_disableButtonSprite = std::make_shared<engine::Sprite>("off");
    GameObject* rowObject = ChildOf(go, "Damage");
    auto* damage = rowObject->AddComponent<StatsFiller>();
    damage->_value = ChildOf(rowObject, "Value")->AddComponent<engine::Text>();
    damage->_additionalInfo = ChildOf(rowObject, "More")->AddComponent<engine::Text>();
    panel->_damageInfo = damage;
    go->SetActive(true);

    // At level 2 the label reads 3, the damage is 100% plus two levels of 20%, and the next
    // upgrade costs 360 coins and 30 cards. Twelve of those 30 fill 0.4 of the bar.
    MultiplyLootSO* pistol = Gun("PISTOL", 84, true, 2);
    pistol->_playerHaveCards = 12;
    wallet->AddMoney(400);
    panel->OpenLootInfo(pistol, nullptr);
    EXPECT_EQ(panel->_level->text(), "Lvl 3");
    EXPECT_EQ(damage->_value->text(), "140%");
    EXPECT_EQ(damage->_additionalInfo->text(), "+20%");
    EXPECT_EQ(panel->_priceText->text(), "360");
    EXPECT_EQ(panel->_progressText->text(), "12 / 30");
    EXPECT_FALSE(panel->_upgradeButton->activeSelf());
    EXPECT_FLOAT_EQ(panel->_fillImage->fillAmount, 0.4f);
    // The 400 coins would cover the price, so it is the missing cards alone that must stop this.
    panel->Upgrade();
    EXPECT_EQ(wallet->MoneyAmount(), 400) << "without the cards nothing is paid";
    EXPECT_EQ(gun->Level, 2);

    pistol->_playerHaveCards = 30;
    panel->RefreshInfo();
    EXPECT_TRUE(panel->_upgradeButton->activeSelf());
    EXPECT_EQ(panel->_buttonImage->sprite, panel->_activeButtonSprite);
    // GetMoney takes coins out of the wallet: 300 are left, less than the 360 needed. The button
    // stays, because the cards suffice, and only its sprite changes.
    wallet->GetMoney(100);  // the wallet's change reaches the panel
    EXPECT_EQ(panel->_buttonImage->sprite, panel->_disableButtonSprite);
    // Back at 400 coins, the upgrade pays 360 and leaves 40.
    wallet->AddMoney(100);
    panel->Upgrade();
    EXPECT_EQ(gun->Level, 3);
    EXPECT_EQ(wallet->MoneyAmount(), 40);

    // The gun is still at level 3, but a locked one shows the plain 100% in the second text and
    // nothing in the first.
    pistol->_isOpen = false;
    damage->SetValue(pistol);
    EXPECT_EQ(damage->_value->text(), "");
    EXPECT_EQ(damage->_additionalInfo->text(), "100%");
}

}  // namespace
}  // namespace Tolvern
