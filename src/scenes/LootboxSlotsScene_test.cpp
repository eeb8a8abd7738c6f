/*
 * Loads the scenes through the loader, calls the result screen directly and follows a won box
 * through the dispenser, the slots, the timer and the saves. Both tests begin past the tutorial
 * and without a network, wait for the menu to log its start, then find the live components by
 * type. Each shown result is followed by one stepped frame before the slots or the offer are read.
 */
#include <gtest/gtest.h>

#include "economy/LootboxDispenser.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Widgets.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/WinController.h"

namespace Tolvern {
namespace {

class MainSceneSlotsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The first test depends on being offline: the short box has to wait for its timer, and
        // the pop-up's open button has to do nothing.
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
};

TEST_F(MainSceneSlotsTest, AWonResultPutsTheFirstBoxIntoSlotZeroAndSavesIt) {
    // A player past the tutorials.
    Saves::PlayerStatsData stats;
    stats.IsTutorialDone = true;
    // The saves are written before the scene loads, so that whatever the starting scenes read is
    // already in place.
    Saves::Save::Stats.Save(stats);
    Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    // The wait ends at the log entry or after 600 frames, so a menu that never starts ends in the
    // checks below instead of an endless loop.
    for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
    auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
    auto* result = engine::FindObjectOfType<WinController>(true);
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(slots->SlotCounts(), 3);

    // The loss is shown first, while slot zero is still empty, so the box found there later can
    // only come from the win.
    result->ShowLoseField({}, 1);
    StepFrame();
    EXPECT_EQ(slots->GetLootboxSlot(0)->ActualState()->StateIndex(), kEmptyState);  // a loss hands out nothing

    result->ShowWinField({}, 1);
    StepFrame();
    LootboxSlot* first = slots->GetLootboxSlot(0);
    EXPECT_EQ(first->ActualState()->StateIndex(), kWaitForTimerStartState);
    EXPECT_TRUE(slots->GetTimer(0)->IsShortLootbox());  // offline, the short first box still waits
    // the record as stored, read back from the preferences
    const auto saved = *Saves::Save::LootTime.Load();
    EXPECT_EQ(saved[0].LootboxStateIndex, kWaitForTimerStartState);
    EXPECT_TRUE(saved[0].IsShortLootBox);
    EXPECT_EQ(slots->GetLootboxSlot(1)->ActualState()->StateIndex(), kEmptyState);

    // Started in its pop-up, the short box is ready by its timer and opens through the menu's box
    // container.
    auto* panel = engine::FindObjectOfType<LootBoxInfoPanel>(true);
    first->OnLootboxClick();
    panel->_startButton->onClick.Invoke();
    // That is 310 frames: 5 * 60 for the timer and 10 to spare.
    for (int i = 0; i < 5 * 60 + 10; ++i) StepFrame();
    ASSERT_TRUE(panel->IsCanOpen());
    panel->OnOpenButtonClick();  // offline the pop-up's open button does nothing
    EXPECT_EQ(first->ActualState()->StateIndex(), kReadyState);
    panel->OnButtonClose();
    first->OnLootboxClick();  // a tap on the ready slot opens it
    EXPECT_EQ(first->ActualState()->StateIndex(), kEmptyState);
    auto* container = engine::FindObjectOfType<BoxContainer>(true);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->IsBoxShown());
}

TEST_F(MainSceneSlotsTest, WithEverySlotFullTheResultScreenOffersTheBoxForAnAdvertisement) {
    Saves::PlayerStatsData stats;
    stats.IsTutorialDone = true;
    Saves::Save::Stats.Save(stats);
    Saves::PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
    auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
    auto* result = engine::FindObjectOfType<WinController>(true);
    ASSERT_NE(slots, nullptr);
    auto* dispenser = engine::FindObjectOfType<LootboxDispenser>(true);
    ASSERT_NE(dispenser, nullptr);
    engine::GameObject* ads = dispenser->_adsButton;
    engine::GameObject* looseIt = dispenser->_looseItButton;
    // Three wins for three slots: the third box still finds room, so the give-up button must
    // remain hidden after it.
    for (int win = 0; win < 3; ++win) {
        result->ShowWinField({}, 1);
        StepFrame();
    }
    for (int i = 0; i < 3; ++i) EXPECT_NE(slots->GetLootboxSlot(i)->ActualState()->StateIndex(), kEmptyState);
    ASSERT_NE(looseIt, nullptr);
    EXPECT_FALSE(looseIt->activeSelf());
    // The fourth win finds no empty slot, which is what brings up both choices.
    result->ShowWinField({}, 1);
    StepFrame();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->activeSelf());
    EXPECT_TRUE(looseIt->activeSelf());
    // Giving it up hides the choice and keeps the three boxes.
    looseIt->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(ads->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_NE(slots->GetLootboxSlot(i)->ActualState()->StateIndex(), kEmptyState);
}

}  // namespace
}  // namespace Tolvern
