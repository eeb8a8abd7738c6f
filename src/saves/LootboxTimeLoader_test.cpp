/*
 * Drives the loader with fake slots whose timers write down the calls they get. Store puts entries
 * through the real save facade and raises the loaded event; a test then sets the clock text, runs
 * a restore pass and reads the recorded lists. The saved array, the event and the clock are
 * static, so the fixture resets them before and after each test. The last two tests add the real
 * clock component and check what it does when it starts offline.
 */
#include "saves/LootboxTimeLoader.h"

#include <gtest/gtest.h>

#include "economy/ILootboxSlotsController.h"
#include "economy/IPersonalLootboxTimer.h"
#include "engine/net/Reachability.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/GameTime.h"
#include "saves/Save.h"
#include "support/EngineTest.h"

namespace Tolvern::Saves {
namespace {

using Entry = LootSavingController::SaveLittleLootbox;

// The plain fields feed the getters, so a test sets what a save or the one-timer rule will read.
// LoadTimer and AbsenceTime only record: a restore leaves `state` as the test set it.
struct FakeTimer : IPersonalLootboxTimer {
    bool active = false, open = false, isShort = false;
    std::string start;
    int state = 0, box = 0;
    // Holds both kinds of call in order, while `absences` and `connections` grow only with
    // AbsenceTime. That lets a test tell a plain load from a restore.
    std::vector<std::string> calls;
    std::vector<float> absences;
    std::vector<bool> connections;

    bool IsTimerActive() const override { return active; }
    bool IsOpen() const override { return open; }
    bool IsShortLootbox() const override { return isShort; }
    std::string TimerStartTime() const override { return start; }
    int SlotStateIndex() const override { return state; }
    int SlotBoxItemIndex() const override { return box; }
    void LoadTimer(const std::string& t, bool a, bool s) override {
        // A running slot reads "LoadTimer 05/03/2024 07:08:09 on"; an empty start leaves two
        // spaces before "off".
        calls.push_back("LoadTimer " + t + (a ? " on" : " off") + (s ? " short" : ""));
    }
    void AbsenceTime(float absence, int stateIndex, int item, bool connection) override {
        absences.push_back(absence);
        connections.push_back(connection);
        // The text holds state and item only, so "AbsenceTime 2 1" is state 2 with item 1; the
        // seconds are checked through `absences`.
        calls.push_back("AbsenceTime " + std::to_string(stateIndex) + " " + std::to_string(item));
    }
};

// The timers are created once in the constructor and the vector is not resized, so the pointers
// handed out stay valid for the whole test.
struct FakeSlots : ILootboxSlotsController {
    std::vector<FakeTimer> timers;
    std::vector<int> rule;
    explicit FakeSlots(int n) : timers(n) {}
    int SlotCounts() const override { return static_cast<int>(timers.size()); }
    IPersonalLootboxTimer* GetPersonalLootboxTimer(int i) override {
        return i >= 0 && i < SlotCounts() ? &timers[i] : nullptr;
    }
    void ChangeOtherStates(int state) override { rule.push_back(state); }
};

Entry Slot(const std::string& start, int state, bool isShort = false, int item = 0) {
    Entry e;
    e.StartLootboxTime = start;
    e.LootboxStateIndex = state;
    // The running flag follows from the state: an entry with state 2 is loaded as "on", one with
    // state 1 as "off".
    e.IsTimerStart = state == 2;
    e.IsShortLootBox = isShort;
    e.ItemIndexID = item;
    return e;
}

class LootboxTimeLoaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameTime::ResetStatics();
        Save::LootboxTime::SaveLootTime.reset();
        // Must come before the scene is loaded: the loader subscribes in Awake, and clearing later
        // would drop its subscription.
        Save::LootboxTime::OnSaveLootTimeLoaded.Clear();
        LoadScene([this](engine::Scene) {
            loader = engine::GameObject::Create("loader")->AddComponent<LootboxTimeLoader>();
            loader->_lootboxSlotsController = &slots;
        });
    }
    void TearDown() override {
        Save::LootboxTime::SaveLootTime.reset();
        EngineTest::TearDown();
        // a torn-down engine runs no OnDestroy, so the loader's subscription is dropped here
        Save::LootboxTime::OnSaveLootTimeLoaded.Clear();
        GameTime::ResetStatics();
    }
    // Stores the slot array and loads it through the facade, as the main scene does.
    void Store(std::vector<Entry> entries) {
        Save::LootTime.Save(entries);
        Save::LootboxTime::LoadLootboxTime();
        // The event comes last because it hands the filled array to the loader. With the slots
        // wired, each Store therefore adds one LoadTimer call to every timer before the test's own
        // steps.
        Save::LootboxTime::LoadedEvent();
    }

    FakeSlots slots{3};
    LootboxTimeLoader* loader = nullptr;
};

TEST_F(LootboxTimeLoaderTest, AbsenceIsWholeSecondsBetweenTheTexts) {
    // From 07:08:09 to 09:08:08 is 1 hour, 59 minutes and 59 seconds: 3600 + 3540 + 59 = 7199.
    EXPECT_EQ(LootboxTimeLoader::AbsenceSeconds("05/03/2024 09:08:08", "05/03/2024 07:08:09"), 7199);
    // A start after the last time gives a negative number here; it is not raised to 0.
    EXPECT_EQ(LootboxTimeLoader::AbsenceSeconds("05/03/2024 07:08:08", "05/03/2024 07:08:09"), -1);
    EXPECT_EQ(LootboxTimeLoader::AbsenceSeconds("05/03/2024 07:08:08", ""), 0);
    // A real date in another layout counts as unreadable, since the parse is exact.
    EXPECT_EQ(LootboxTimeLoader::AbsenceSeconds("05/03/2024 07:08:08", "2024-03-05 07:08:09"), 0);
    EXPECT_EQ(LootboxTimeLoader::AbsenceSeconds("", "05/03/2024 07:08:09"), 0);
    EXPECT_EQ(LootboxTimeLoader::AbsenceSeconds("31/12/9999 23:59:59", "01/01/0001 00:00:00"),
              std::numeric_limits<int>::max());
}

TEST_F(LootboxTimeLoaderTest, OnlineAndOfflineRestoreUseEachSlotsOwnAbsence) {
    // The three slots have different absences, 7199, 3600 and 0, with the last one at 0. A pass
    // that gave all slots the last slot's value would fail.
    Store({Slot("05/03/2024 07:08:09", 2, false, 1), Slot("05/03/2024 08:08:08", 2), Slot("", 1)});
    // This first call comes from Store's event, before the clock has been given a time.
    EXPECT_EQ(slots.timers[0].calls[0], "LoadTimer 05/03/2024 07:08:09 on");
    GameTime::LastTime = "05/03/2024 09:08:08";
    loader->LoadLootboxTime();
    EXPECT_EQ(slots.timers[0].absences.back(), 7199.0f);
    EXPECT_EQ(slots.timers[1].absences.back(), 3600.0f);
    EXPECT_EQ(slots.timers[2].absences.back(), 0.0f);
    EXPECT_EQ(slots.timers[0].calls.back(), "AbsenceTime 2 1");
    EXPECT_TRUE(slots.timers[0].connections.back());
    // One rule call per slot, all from the online pass; the loaded event does not apply the rule.
    EXPECT_EQ(slots.rule.size(), 3u);

    loader->OnDisable_Lootbox();
    EXPECT_EQ(slots.timers[0].absences.back(), 7199.0f);
    EXPECT_EQ(slots.timers[1].absences.back(), 3600.0f);
    EXPECT_EQ(slots.timers[2].absences.back(), 0.0f);
    EXPECT_FALSE(slots.timers[0].connections.back());
}

TEST_F(LootboxTimeLoaderTest, NothingHappensWithoutARecordOrAUsableServerTime) {
    // The clock is good here, so it is the absent record alone that stops the three calls.
    GameTime::LastTime = "05/03/2024 09:08:08";
    loader->LoadLootboxTime();
    loader->OnDisable_Lootbox();
    loader->ImmediatelyLoadTutorialLootbox();
    EXPECT_TRUE(slots.timers[0].calls.empty());
    Store({Slot("05/03/2024 07:08:09", 2)});
    GameTime::LastTime = "";
    loader->LoadLootboxTime();
    // Looks at `absences` and not at `calls`, because Store has already logged a LoadTimer for
    // this slot.
    EXPECT_TRUE(slots.timers[0].absences.empty());
}

TEST_F(LootboxTimeLoaderTest, StoredArraysFollowTheSlotCount) {
    // shorter than the slots: padded, every slot restored
    Store({Slot("05/03/2024 07:08:09", 2)});
    ASSERT_EQ(Save::LootboxTime::SaveLootTime->size(), 3u);
    // The padded slot is loaded too, with an empty entry; the one call is from the event.
    EXPECT_EQ(slots.timers[2].calls.size(), 1u);
    GameTime::LastTime = "05/03/2024 09:08:08";
    loader->LoadLootboxTime();
    EXPECT_EQ(slots.timers[2].absences.size(), 1u);
    // an empty stored array and a save of the last slot
    Store({});
    slots.timers[2].state = 3;
    LootboxTimeLoader::SaveLootbox(2);
    EXPECT_EQ(Save::LootboxTime::SaveLootTime->at(2).LootboxStateIndex, 3);
    // longer than the slots: cut
    Store({Slot("", 1), Slot("", 1), Slot("", 1), Slot("", 4), Slot("", 4)});
    // Entries 3 and 4, the two with state 4, are dropped.
    EXPECT_EQ(Save::LootboxTime::SaveLootTime->size(), 3u);
    // a save past the end of the facade's array pads it instead of failing
    Save::LootboxTime::SaveLootTime = std::vector<Entry>{};
    Save::LootboxTime::SaveLootBox(slots.timers[1], 1);
    // Saving index 1 into an empty array makes entries 0 and 1.
    EXPECT_EQ(Save::LootboxTime::SaveLootTime->size(), 2u);
    Save::LootboxTime::SaveLootBox(slots.timers[1], -1);
    EXPECT_TRUE(logs().Contains("SaveLootBox: no slot -1"));
    // a loader whose slots are not wired knows no slot count and leaves the array whole
    loader->_lootboxSlotsController = nullptr;
    // OnSaveLoaded returns before its resize, so four entries stay four although the fake has
    // three slots.
    Store({Slot("", 1), Slot("", 3), Slot("", 4), Slot("", 4)});
    EXPECT_EQ(Save::LootboxTime::SaveLootTime->size(), 4u);
}

// The timer is active in state 2 with a short box, yet the stored text has state 3 and the timer
// off. The loader passes the timer on unchanged, so the change is made in SaveLootBox.
TEST_F(LootboxTimeLoaderTest, SavingASlotStoresItsNormalisedTimer) {
    Store({Slot("", 0), Slot("", 0), Slot("", 0)});
    FakeTimer& t = slots.timers[0];
    t.active = true;
    t.isShort = true;
    t.state = 2;
    t.box = 4;
    t.start = "05/03/2024 07:08:09";
    LootboxTimeLoader::SaveLootbox(0);
    // Reads the raw text under the key, so the field names and their order are checked as well as
    // the values.
    std::string stored = engine::PlayerPrefs::GetString("newSavingLootTime");
    EXPECT_NE(stored.find(R"({"StartLootboxTime":"05/03/2024 07:08:09","LootboxStateIndex":3,"IsOpen":false,)"
                          R"("IsTimerStart":false,"IsShortLootBox":true,"ItemIndexID":4})"),
              std::string::npos)
        << stored;
}

TEST_F(LootboxTimeLoaderTest, TutorialBoxIsMadeReadyWhenSlotZeroHoldsTheShortBox) {
    Store({Slot("05/03/2024 07:08:09", 2, true)});
    loader->ImmediatelyLoadTutorialLootbox();
    EXPECT_EQ(loader->timePlayerAbsence, 20);
    EXPECT_EQ(slots.timers[0].absences.back(), 20.0f);
    Store({Slot("05/03/2024 07:08:09", 2, false)});
    // Drops the 20 left by the first half, so the last check sees only what the normal box causes.
    slots.timers[0].absences.clear();
    loader->ImmediatelyLoadTutorialLootbox();
    EXPECT_TRUE(slots.timers[0].absences.empty());
}

// The clock's start-up check reads the same saved slots.
TEST_F(LootboxTimeLoaderTest, ClockStartUpRestoresAShortFirstBoxAndReportsOffline) {
    int disables = 0, initialized = 0;
    GameTime::OnInternetDisable.Add([&] { ++disables; });
    GameTime::OnDataInitialized.Add([&] { ++initialized; });
    // Set before the clock is created, so that its start-up already finds no network.
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    Store({Slot("05/03/2024 07:08:09", 2, true, 3)});
    // The saved array is static and outlives the scene change, so the new loader finds the entries
    // without another Store.
    LoadScene([this](engine::Scene) {
        loader = engine::GameObject::Create("loader")->AddComponent<LootboxTimeLoader>();
        loader->_lootboxSlotsController = &slots;
        engine::GameObject::Create("clock")->AddComponent<GameTime>();
    });
    StepFrame();
    EXPECT_EQ(slots.timers[0].calls.back(), "AbsenceTime 2 3");
    // False marks the offline restore; the item 3 above shows that the saved entry was used.
    EXPECT_FALSE(slots.timers[0].connections.back());
    EXPECT_EQ(disables, 1);
    EXPECT_EQ(initialized, 0);
    StepFrames(30);
    EXPECT_EQ(disables, 1);  // offline from the start is no change
    engine::Reachability::Reset();
}

TEST_F(LootboxTimeLoaderTest, ClockStartUpWithANormalFirstBoxOnlyReportsOffline) {
    int disables = 0, initialized = 0;
    GameTime::OnInternetDisable.Add([&] { ++disables; });
    GameTime::OnDataInitialized.Add([&] { ++initialized; });
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    Store({Slot("05/03/2024 07:08:09", 2, false)});
    // Removes the LoadTimer call made by Store, so the empty check at the end covers only the
    // clock's start-up.
    slots.timers[0].calls.clear();
    LoadScene([](engine::Scene) { engine::GameObject::Create("clock")->AddComponent<GameTime>(); });
    StepFrames(10);
    EXPECT_EQ(disables, 1);
    EXPECT_EQ(initialized, 0);
    EXPECT_TRUE(slots.timers[0].calls.empty());
    // Reachability is static as well, so the test puts it back for the ones that follow.
    engine::Reachability::Reset();
}

}  // namespace
}  // namespace Tolvern::Saves
