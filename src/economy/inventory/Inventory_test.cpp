// The inventory's pieces on small hand-made lists: the skin list's equip order and its events,
// the rarity sort of a list without a group, the "default" name key, the unlock report, and the
// motion pieces (camera glide, sliding panel, slot tap).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "economy/LootSO.h"
#include "economy/ShopController.h"
#include "economy/ShopItem.h"
#include "economy/inventory/ClothItems.h"
#include "economy/inventory/InventoryCard.h"
#include "economy/inventory/InventoryMotion.h"
#include "economy/inventory/ShopRareGroupView.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/SlotHandler.h"
#include "economy/inventory/SlotsField.h"
#include "economy/slots/LootboxSlot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineTest.h"
#include "ui/kit/Layouts.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class InventoryPartsTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        Game::Analytics = nullptr;
        EngineTest::TearDown();
    }
    // A head item and its loot; `open` loots are owned, `fromStart` ones from a fresh start.
    LootSO* Head(const std::string& name, int rarity, bool open, bool fromStart = false) {
        auto item = std::make_unique<HeadShopItem>();
        item->name = name;
        item->_lootName = name;
        item->_id = static_cast<std::uint16_t>(100 + items_.size());
        auto loot = std::make_unique<LootSO>();
        loot->name = name + "LootSO";
        loot->_loot = item.get();
        loot->_rarnessIndex = rarity;
        loot->_isOpen = open;
        loot->_isAvaliableFromStart = fromStart;
        items_.push_back(std::move(item));
        loots_.push_back(std::move(loot));
        return loots_.back().get();
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    ShopSlot* Slot(GameObject* parent, LootSO* loot) {
        GameObject* go = Child(parent, loot->name);
        go->AddComponent<engine::RectTransform>();
        auto* slot = go->AddComponent<ShopSlot>();
        slot->_shopItem = loot;
        slot->_equipedInfo = Child(go, "Equiped");
        slot->_selectFrame = Child(go, "Frame");
        return slot;
    }
    ShopRareGroupView* Group(GameObject* list, const char* name) {
        GameObject* group = Child(list, name);
        group->AddComponent<engine::RectTransform>();
        GameObject* slots = Child(group, "Slots");
        slots->AddComponent<engine::RectTransform>();
        auto* view = group->AddComponent<ShopRareGroupView>();
        view->_slotCustomGridLayoutGroup = slots->AddComponent<CustomGridLayoutGroup>();
        return view;
    }
    static std::string Names(engine::Transform* t) {
        std::string out;
        for (int i = 0; i < t->childCount(); ++i) out += (i ? " " : "") + t->GetChild(i)->gameObject()->name();
        return out;
    }
    std::vector<std::unique_ptr<ShopItem>> items_;
    std::vector<std::unique_ptr<LootSO>> loots_;
};

// Equipping B over A unequips A first: the change event carries the default, then B (so the
// save is written twice and the last one holds B); the equip marks follow.
TEST_F(InventoryPartsTest, EquippingRaisesTheDefaultThenTheNewSkin) {
    GameObject* list = GameObject::Create("List");
    LootSO* def = Head("Default", 0, true, true);
    LootSO* a = Head("A", 0, true);
    LootSO* b = Head("B", 1, true);
    ClothItems cloth;
    cloth._defaultItem = def->Loot();
    for (LootSO* loot : {def, a, b}) cloth._slots.push_back(Slot(list, loot));
    std::vector<std::string> changed;
    cloth.OnSkinChanged.Add([&](ShopItem* item) { changed.push_back(item ? item->name : "none"); });
    cloth.SetCurrentSkin(a->Loot(), nullptr, nullptr, nullptr);
    cloth.GetSlot(a->Loot())->Equiped(false);
    changed.clear();

    cloth.OnSlotEquiped(b->Loot());
    EXPECT_EQ(changed, (std::vector<std::string>{"Default", "B"}));
    EXPECT_EQ(cloth.EquipedSkin, b->Loot());
    EXPECT_FALSE(cloth.GetSlot(a->Loot())->_equipedInfo->activeSelf());
    EXPECT_TRUE(cloth.GetSlot(b->Loot())->_equipedInfo->activeSelf());
    // Equipping what is worn changes nothing.
    cloth.OnSlotEquiped(b->Loot());
    EXPECT_EQ(changed.size(), 2u);
    // Slots are found by the item's asset name, not by identity.
    HeadShopItem lookalike;
    lookalike.name = "B";
    EXPECT_EQ(cloth.GetSlot(&lookalike), cloth.GetSlot(b->Loot()));
}

// Without a rare group, a rare locked skin stays where it was and a rare open one is only
// refreshed; the common skins are sorted, owned-from-start first, locked last.
TEST_F(InventoryPartsTest, AListWithoutARareGroupLeavesItsRareSkinsInPlace) {
    GameObject* listGo = GameObject::Create("List");
    listGo->AddComponent<engine::RectTransform>();
    GameObject* all = Child(listGo, "AllItems");
    auto* field = listGo->AddComponent<SlotsField>();
    field->_slotWithAllItems = all->transform();
    field->_commonSlot = Group(listGo, "Common");
    field->_epicSlot = Group(listGo, "Special");
    Slot(all, Head("Locked", 0, false));
    Slot(all, Head("Found", 0, true));
    Slot(all, Head("RareLocked", 1, false));
    Slot(all, Head("Start", 0, true, true));
    ShopSlot* rareOpen = Slot(all, Head("RareOpen", 1, true));
    rareOpen->_closedPanel = Child(rareOpen->gameObject(), "Closed");
    Slot(all, Head("Epic", 2, false));

    field->OnShopOpen();
    EXPECT_EQ(Names(field->_commonSlot->_slot), "StartLootSO FoundLootSO LockedLootSO");
    EXPECT_EQ(Names(field->_epicSlot->_slot), "EpicLootSO");
    EXPECT_EQ(Names(all->transform()), "RareLockedLootSO RareOpenLootSO");
    EXPECT_TRUE(field->_commonSlot->gameObject()->activeSelf());
    EXPECT_FALSE(rareOpen->_closedPanel->activeSelf());  // refreshed: the open side
    field->OnShopOpen();
    EXPECT_EQ(Names(field->_commonSlot->_slot), "StartLootSO FoundLootSO LockedLootSO");
}

// An item named "Default" (any case) shows under the key "anywindow."; others keep their key.
TEST_F(InventoryPartsTest, ADefaultNamedItemShowsUnderTheGenericKey) {
    GameObject* go = GameObject::Create("Card");
    go->SetActive(false);
    GameObject* label = Child(go, "Name");
    label->AddComponent<engine::Text>();
    auto* name = label->AddComponent<DynamicTextEvent>();
    name->_keyName = "invetory.cloth_name_";
    auto* view = go->AddComponent<InventoryCardView>();
    view->_name = name;
    auto* card = go->AddComponent<InventoryCard>();
    go->SetActive(true);
    for (const char* n : {"DEFAULT", "default", "Default"}) {
        HeadShopItem item;
        item._lootName = n;
        card->SetLoot(&item);
        EXPECT_EQ(name->KeyName(), "anywindow.") << n;
    }
    HeadShopItem cap;
    cap._lootName = "Cap";
    card->SetLoot(&cap);
    EXPECT_EQ(name->KeyName(), "invetory.cloth_name_");
    card->SetLoot(nullptr);  // nothing
    EXPECT_EQ(name->_itemID, "Cap");
}

struct UnlockRecorder : engine::testing::AnalyticsRecorder {
    void SkinUnlocked(const std::string& type, const std::string& name, const std::string& rarity,
                      const std::string& unlockType) override {
        lines.push_back(type + "|" + name + "|" + rarity + "|" + unlockType);
    }
};

TEST_F(InventoryPartsTest, TheUnlockReportNamesTheKindNameRarityAndPrice) {
    UnlockRecorder recorder;
    Game::Analytics = &recorder;
    auto* shop = GameObject::Create("Shop")->AddComponent<ShopController>();
    BodyShopItem jacket;
    jacket._lootName = "Street Jacket";
    jacket._lootRarity = ItemRarity::Special;
    jacket._lootPriceType = ItemPriceType::Wins_Count;
    HeadShopItem cap;
    cap._lootName = "Cap";
    PaintShopItem paint;
    paint._lootName = "Blue Paint";
    paint._lootPriceType = ItemPriceType::Reward;
    for (const ShopItem* item : std::initializer_list<const ShopItem*>{&jacket, &cap, &paint}) shop->OnItemUnlock(item);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"body_skin|street_jacket|special|wins_count",
                                                        "head_skin|cap|common|money", "|blue_paint|common|reward"}));
}

// A move back during a move to the shop starts from the shop pose (the camera jumps there).
TEST_F(InventoryPartsTest, TheCameraMovesFromItsStoredPosesNotFromWhereItIs) {
    GameObject* go = GameObject::Create("Camera");
    go->SetActive(false);
    auto* mover = go->AddComponent<CameraMover>();
    mover->_defaultPosition = {0, 0, 0};
    mover->_shopPosition = {10, 0, 0};
    mover->_moveDuration = 1;
    go->SetActive(true);
    mover->MoveToShop();
    StepFrames(30);  // half way: in-out sine gives half the distance
    EXPECT_NEAR(go->transform()->localPosition().x, 5, 0.1f);
    mover->MoveToDefault();
    StepFrame();
    EXPECT_GT(go->transform()->localPosition().x, 9.9f);
    StepFrames(60);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    EXPECT_FALSE(mover->IsMoving());
}

// The sliding panel: its events are raised at once, its step runs only where it is enabled and
// turns itself off at the end with the done event.
TEST_F(InventoryPartsTest, TheSlidingPanelRunsOnlyWhenEnabledAndStopsItself) {
    GameObject* go = GameObject::Create("Panel");
    auto* rect = go->AddComponent<engine::RectTransform>();
    auto* mover = go->AddComponent<ShopMover>();
    EXPECT_FALSE(mover->enabled());
    mover->_width = 300;
    mover->_moveDuration = 0.5f;
    int shown = 0, hidden = 0;
    mover->onShopShow.Add([&] { ++shown; });
    mover->onShopHide.Add([&] { ++hidden; });
    mover->Show();
    EXPECT_EQ(shown, 1);
    StepFrames(60);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0);  // the step is off
    mover->SetEnabled(true);
    StepFrames(40);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -300);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(shown, 2);  // raised at the start and again when done
    mover->Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(go->activeSelf());
}

// Two quick taps: the pulse restarts only once the first has ended; the selection runs twice.
TEST_F(InventoryPartsTest, ASlotTappedTwiceSelectsTwiceAndPulsesOnce) {
    GameObject* go = GameObject::Create("Slot");
    go->SetActive(false);
    auto* slot = go->AddComponent<ShopSlot>();
    slot->_shopItem = Head("Cap", 0, true);
    auto* animator = go->AddComponent<SlotAnimator>();
    auto* handler = go->AddComponent<SlotHandler>();
    handler->_slotAnimator = animator;
    handler->_shopSlot = slot;
    go->SetActive(true);
    StepFrames(30);  // the pop-in of an enabled slot is over
    int selected = 0;
    slot->Init([&](ShopItem*) { ++selected; }, nullptr, nullptr);
    engine::PointerEventData tap;
    handler->OnPointerClick(tap);
    StepFrame();
    const float time = animator->_selectingTime;
    handler->OnPointerClick(tap);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(animator->_isScaleSelecting);
    EXPECT_FLOAT_EQ(animator->_selectingTime, time);  // not restarted
}

}  // namespace
}  // namespace Tolvern
