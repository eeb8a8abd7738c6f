#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/MainMenu.h"
#include "economy/LootContainer.h"
#include "economy/LootboxDispenser.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/LootBox.h"
#include "economy/slots/BoxOpening.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "economy/slots/RewardShowCounter.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/LevelController.h"
#include "saves/GameTime.h"
#include "saves/LootboxTimeLoader.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/LootboxSlotsScene.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

namespace Tolvern {
namespace {

using Saves::GameTime;
using Saves::PlayerPrefsExtension;
using Saves::Save;
using Record = Saves::LootSavingController::SaveLittleLootbox;

constexpr const char* kServerNow = "05/03/2025 12:00:00";

// The menu's slots as the main scene builds them, on a scene of their own.
class SlotsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameTime::ResetStatics();
        Save::LootboxTime::SaveLootTime = Save::LootboxTime::InitDefaultLootTime();
        GameTime::IsConnectedToInternet = true;
        // Nothing listens there: a start-time request fails at once unless a test serves one.
        GameTime::TimeServiceHost = "127.0.0.1:9";
        GameTime::TimeRequestTimeoutSeconds = 2;
        LoadScene([this](engine::Scene) {
            engine::GameObject* menuObject = engine::GameObject::Create("MainMenu");
            menu = menuObject->AddComponent<MainMenu>();
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            canvas->transform()->SetParent(menuObject->transform(), false);
            canvas->AddComponent<engine::Canvas>();
            parts = Scenes::BuildLootboxSlots(menuObject, canvas, engine::GameObject::Create("Controllers"));
            menu->LootboxSlotsController = parts.slots;
            // Plain boxes that grant nothing; each closes as soon as it is shown, so the next
            // slot may open its own.
            auto* boxes = engine::GameObject::Create("Boxes")->AddComponent<BoxContainer>();
            for (int i = 0; i < 3; ++i) boxes->_lootBoxes.push_back(engine::GameObject::Create("Box")->AddComponent<LootBox>());
            menu->BoxContainer = boxes;
            BoxContainer::OnLootBoxOpen.Add([boxes] { boxes->CloseLootBox(); });
        });
        opened.clear();
        SlotBoxOpening::OnOpenBox.Add([this](int box) { opened.push_back(box); });
    }
    void TearDown() override {
        engine::HttpClient::Shutdown();
        engine::HttpClient::SetExtraCaFile("");
        EngineTest::TearDown();
        Save::LootboxTime::SaveLootTime.reset();
        GameTime::ResetStatics();
    }

    LootboxSlot* Slot(int i) const { return parts.slots->GetLootboxSlot(i); }
    PersonalLootboxTimer* Timer(int i) const { return parts.slots->GetTimer(i); }
    int State(int i) const { return Slot(i)->ActualState()->StateIndex(); }
    const Record& Saved(int i) const { return (*Save::LootboxTime::SaveLootTime)[i]; }
    Saves::LootboxTimeLoader* Loader() const { return Saves::LootboxTimeLoader::_.Get(); }

    // Taps the slot and then the pop-up's start button.
    void StartFromPopUp(int i) {
        Slot(i)->OnLootboxClick();
        ASSERT_TRUE(parts.panel->IsPanelOpen());
        parts.panel->_startButton->onClick.Invoke();
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    MainMenu* menu = nullptr;
    Scenes::LootboxSlotsParts parts;
    std::vector<int> opened;
};

TEST_F(SlotsTest, FirstBoxIsShortAndOnlyOneTimerRuns) {
    parts.slots->AddLootboxToSlot(0, 0, false);
    parts.slots->AddLootboxToSlot(1, 0, false);
    EXPECT_TRUE(Timer(0)->IsShortLootbox());
    EXPECT_FALSE(Timer(1)->IsShortLootbox());
    EXPECT_EQ(PlayerPrefsExtension::GetInt(LootboxSlotsController::addLootBoxCountKey), 2);
    EXPECT_EQ(State(0), kWaitForTimerStartState);
    EXPECT_EQ(State(1), kWaitForTimerStartState);

    // Starting slot 1 leaves slot 0 openable by advertisement only.
    StartFromPopUp(1);
    EXPECT_EQ(State(1), kTimerActiveState);
    EXPECT_EQ(State(0), kOpenForADSState);
    EXPECT_EQ(PersonalLootboxTimer::GetStartTimerCount(), 1);
    EXPECT_EQ(Saved(1).LootboxStateIndex, kTimerActiveState);
    EXPECT_TRUE(Saved(1).IsTimerStart);
    // A box added while a timer runs waits for an advertisement.
    parts.slots->AddLootboxToSlot(2, 2, false);
    EXPECT_EQ(State(2), kOpenForADSState);
    EXPECT_EQ(Saved(2).ItemIndexID, 2);

    // The countdown ends by its ticks: slot 1 is ready and the others wait for their timers again.
    parts.slots->DecreaseLootboxTimer();
    StepSeconds(5.1);
    EXPECT_EQ(State(1), kReadyState);
    EXPECT_EQ(State(0), kWaitForTimerStartState);
    EXPECT_EQ(State(2), kWaitForTimerStartState);
    EXPECT_EQ(Saved(1).LootboxStateIndex, kReadyState);

    // A tap on the ready box opens it through the box container and empties the slot.
    Slot(1)->OnLootboxClick();
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_EQ(State(1), kEmptyState);
    EXPECT_TRUE(parts.slots->GetLootboxUIViewByIndex(1)->IsEmpty);
    EXPECT_EQ(Saved(1).LootboxStateIndex, kEmptyState);
}

TEST_F(SlotsTest, AShortBoxOpensByItsTimerAndCannotBeTappedWhileRunning) {
    parts.slots->AddLootboxToSlot(0, 0, false);
    StartFromPopUp(0);
    ASSERT_EQ(State(0), kTimerActiveState);
    EXPECT_TRUE(parts.panel->IsLarge());  // the pop-up switched to the countdown without closing
    EXPECT_TRUE(parts.panel->IsPanelOpen());
    // A running short box ignores taps; the short box is saved as ready while it runs.
    parts.panel->OnButtonClose();
    Slot(0)->OnLootboxClick();
    EXPECT_FALSE(parts.panel->IsPanelOpen());
    EXPECT_EQ(Saved(0).LootboxStateIndex, kReadyState);
    StepSeconds(4.9);
    EXPECT_EQ(State(0), kTimerActiveState);
    StepSeconds(0.2);
    EXPECT_EQ(State(0), kReadyState);
    EXPECT_TRUE(opened.empty());
}

TEST_F(SlotsTest, PopUpRaisesItsOpenButtonWhenTheShownBoxIsReadyAndTheGemLabelFollowsTheCountdown) {
    parts.slots->AddLootboxToSlot(0, 0, false);
    engine::Text* price = engine::FindObjectOfType<GemsButton>(true)->_priceText;
    StepFrame();  // the label subscribes before its first frame
    StartFromPopUp(0);
    StepFrame();
    EXPECT_EQ(price->text(), "30");  // 5 of 5 s left
    StepSeconds(2);
    EXPECT_EQ(price->text(), "18");  // 3 of 5 s left: ceil(3 / 5 x 30)
    EXPECT_FALSE(parts.panel->IsCanOpen());
    StepSeconds(3.1);
    EXPECT_TRUE(parts.panel->IsCanOpen());
    EXPECT_FALSE(parts.panel->IsLarge());
    parts.panel->OnOpenButtonClick();
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_EQ(State(0), kEmptyState);
    EXPECT_FALSE(parts.panel->IsPanelOpen());

    // Closed, the label no longer follows a countdown.
    parts.slots->AddLootboxToSlot(1, 0, false);
    StartFromPopUp(1);
    parts.panel->OnButtonClose();
    const std::string shown = price->text();
    StepSeconds(3);
    EXPECT_EQ(price->text(), shown);
}

TEST_F(SlotsTest, GemPriceFollowsTheTimeLeft) {
    parts.slots->AddLootboxToSlot(1, 0, false);
    EXPECT_EQ(Slot(1)->GetGemPrice(), 30);  // not running
    struct Case {
        int left, price;
    };
    for (Case c : {Case{7200, 30}, Case{7199, 30}, Case{3601, 16}, Case{3600, 15}, Case{1, 1}}) {
        Slot(1)->StartTimerAndSetTimerActiveState(c.left, true);
        EXPECT_EQ(Slot(1)->GetGemPrice(), c.price) << c.left << " s left";
    }
}

TEST_F(SlotsTest, OfflineAddingAndTheOneTimerRule) {
    GameTime::IsConnectedToInternet = false;
    parts.slots->AddLootboxToSlot(0, 0, false);  // the short first box works offline
    parts.slots->AddLootboxToSlot(1, 0, false);
    EXPECT_EQ(State(0), kWaitForTimerStartState);
    EXPECT_EQ(State(1), kNoConnectionState);
    // the no-connection state is never saved by a state change
    EXPECT_EQ(Saved(1).LootboxStateIndex, kEmptyState);
    StartFromPopUp(0);
    EXPECT_EQ(State(0), kTimerActiveState);
    EXPECT_EQ(State(1), kNoConnectionState);  // offline the rule changes nothing
}

// ---------- restore after absence ----------

enum class Link { Online, Offline, RequestFailed };

struct RestoreCase {
    const char* name;
    int state;
    bool isShort;
    const char* stamp;
    Link link;
    int startCount;
    int expectState;
    float expectLeft;  // < 0: not checked
};

class SlotRestoreTest : public SlotsTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SlotRestoreTest, EachSlotComesBackAsItsStateAndTheTimeAwayGive) {
    const RestoreCase& c = GetParam();
    const int slot = c.isShort ? 0 : 1;
    Record& r = (*Save::LootboxTime::SaveLootTime)[slot];
    r.StartLootboxTime = c.stamp;
    r.LootboxStateIndex = c.state;
    r.IsShortLootBox = c.isShort;
    r.IsTimerStart = c.state == kTimerActiveState && !c.isShort;
    r.ItemIndexID = 1;
    Save::LootTime.Save(Save::LootboxTime::SaveLootTime);
    PersonalLootboxTimer::SetStartTimerCount(c.startCount);
    Loader()->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);

    GameTime::LastTime = kServerNow;
    switch (c.link) {
        case Link::Online:
            Loader()->LoadLootboxTime();
            break;
        case Link::Offline:
            GameTime::IsConnectedToInternet = false;
            GameTime::OnInternetDisable.Raise();
            break;
        case Link::RequestFailed:
            // online, but the time service never answered: the clock says it is initialised
            GameTime::LastTime.clear();
            GameTime::OnDataInitialized.Raise();
            break;
    }
    EXPECT_EQ(State(slot), c.expectState);
    EXPECT_GE(Timer(slot)->TimeInSeconds(), 0);
    EXPECT_LE(Timer(slot)->TimeInSeconds(), c.isShort ? 5 : 7200);
    if (c.expectLeft >= 0) {
        EXPECT_EQ(Timer(slot)->TimeInSeconds(), c.expectLeft);
    }
    EXPECT_EQ(PersonalLootboxTimer::GetStartTimerCount(), c.startCount);  // restoring starts no timer
    if (c.state != kEmptyState) {
        ASSERT_NE(Slot(slot)->_lootboxSO, nullptr);
        EXPECT_EQ(Slot(slot)->_lootboxSO->_lootboxItemIndex, c.isShort ? 0 : 1);  // the same box, kept
    }
    // A box that keeps counting runs its one-second ticks.
    EXPECT_EQ(Timer(slot)->IsTicking(), c.expectState == kTimerActiveState);
}

// Server time 12:00:00. A regular box started at 10:00:05 has 5 s left.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotRestoreTest,
    ::testing::Values(
        RestoreCase{"RunningOnlineValid", 2, false, "05/03/2025 10:00:05", Link::Online, 2, kTimerActiveState, 5},
        RestoreCase{"RunningOnlineDone", 2, false, "05/03/2025 10:00:00", Link::Online, 2, kReadyState, 0},
        RestoreCase{"RunningOnlineEmpty", 2, false, "", Link::Online, 2, kTimerActiveState, 7200},
        RestoreCase{"RunningOnlineUnparsable", 2, false, "yesterday", Link::Online, 2, kTimerActiveState, 7200},
        RestoreCase{"RunningOnlineLater", 2, false, "05/03/2025 13:00:00", Link::Online, 2, kTimerActiveState, 7200},
        RestoreCase{"RunningOfflineValid", 2, false, "05/03/2025 10:00:05", Link::Offline, 2, kNoConnectionState, 7200},
        RestoreCase{"RunningOfflineFewStarts", 2, false, "05/03/2025 13:00:00", Link::Offline, 1, kNoConnectionState, 5},
        RestoreCase{"RunningOfflineUnparsable", 2, false, "yesterday", Link::Offline, 2, kNoConnectionState, 7200},
        RestoreCase{"RunningFailedValid", 2, false, "05/03/2025 10:00:05", Link::RequestFailed, 2, kNoConnectionState,
                    7200},
        RestoreCase{"RunningFailedEmpty", 2, false, "", Link::RequestFailed, 2, kNoConnectionState, 7200},
        RestoreCase{"WaitingOnline", 1, false, "", Link::Online, 0, kWaitForTimerStartState, 0},
        RestoreCase{"WaitingOffline", 1, false, "", Link::Offline, 0, kNoConnectionState, 0},
        // the device is online: a waiting box can still be started
        RestoreCase{"WaitingFailed", 1, false, "garbage", Link::RequestFailed, 0, kWaitForTimerStartState, 0},
        RestoreCase{"ShortWaitingOffline", 1, true, "", Link::Offline, 0, kWaitForTimerStartState, 0},
        RestoreCase{"ShortRanOnline", 3, true, "05/03/2025 11:59:58", Link::Online, 1, kReadyState, 0},
        RestoreCase{"ShortRanLaterStamp", 3, true, "05/03/2025 13:00:00", Link::Offline, 1, kReadyState, 0},
        RestoreCase{"ReadyOnline", 3, false, "05/03/2025 09:00:00", Link::Online, 2, kReadyState, 0},
        RestoreCase{"ReadyOffline", 3, false, "", Link::Offline, 2, kReadyState, 0},
        RestoreCase{"ReadyFailed", 3, false, "yesterday", Link::RequestFailed, 2, kReadyState, 0},
        RestoreCase{"ForAdsOnline", 4, false, "", Link::Online, 2, kWaitForTimerStartState, 0},
        RestoreCase{"ForAdsOffline", 4, false, "05/03/2025 13:00:00", Link::Offline, 2, kNoConnectionState, 7200},
        RestoreCase{"ForAdsFailed", 4, false, "", Link::RequestFailed, 1, kNoConnectionState, 5},
        RestoreCase{"SavedNoConnectionWaits", 5, false, "", Link::Online, 0, kWaitForTimerStartState, 0},
        RestoreCase{"UnknownIndex", 9, false, "", Link::Online, 0, kNoConnectionState, 0},
        RestoreCase{"EmptyOnline", 0, false, "05/03/2025 10:00:00", Link::Online, 0, kEmptyState, 0},
        RestoreCase{"EmptyOffline", 0, false, "", Link::Offline, 0, kEmptyState, 0}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// A running box whose saved start lies after the server clock (2099) keeps its whole time at
// the first restore, with one warning, and from then on counts down from that restore: an hour
// later it has an hour left, not its whole time again.
TEST_F(SlotsTest, ATimerStartLaterThanTheClockCountsFromTheRestore) {
    Record& r = (*Save::LootboxTime::SaveLootTime)[1];
    r.StartLootboxTime = "05/03/2099 10:00:00";
    r.LootboxStateIndex = kTimerActiveState;
    r.IsTimerStart = true;
    r.ItemIndexID = 1;
    Save::LootTime.Save(Save::LootboxTime::SaveLootTime);
    PersonalLootboxTimer::SetStartTimerCount(2);
    Loader()->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);
    GameTime::LastTime = kServerNow;
    logs().Clear();
    Loader()->LoadLootboxTime();
    EXPECT_EQ(State(1), kTimerActiveState);
    EXPECT_EQ(Timer(1)->TimeInSeconds(), 7200);
    EXPECT_EQ(logs().Count("is later than the clock"), 1);
    EXPECT_EQ(Saved(1).StartLootboxTime, kServerNow);

    Loader()->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);
    GameTime::LastTime = "05/03/2025 13:00:00";
    Loader()->LoadLootboxTime();
    EXPECT_EQ(State(1), kTimerActiveState);
    EXPECT_EQ(Timer(1)->TimeInSeconds(), 3600);
    EXPECT_EQ(logs().Count("is later than the clock"), 1);
}

TEST_F(SlotsTest, ARestoredRunningBoxTurnsTheWaitingOnesToAdvertisementOnly) {
    auto& records = *Save::LootboxTime::SaveLootTime;
    records[0].LootboxStateIndex = kWaitForTimerStartState;
    records[2].LootboxStateIndex = kTimerActiveState;
    records[2].IsTimerStart = true;
    records[2].StartLootboxTime = "05/03/2025 11:00:00";
    Save::LootTime.Save(Save::LootboxTime::SaveLootTime);
    Loader()->OnSaveLoaded(records);
    GameTime::LastTime = kServerNow;
    Loader()->LoadLootboxTime();
    EXPECT_EQ(State(2), kTimerActiveState);
    EXPECT_EQ(Timer(2)->TimeInSeconds(), 3600);
    EXPECT_EQ(State(0), kOpenForADSState);
    EXPECT_EQ(State(1), kEmptyState);
}

// ---------- the start time from the time service ----------

class SlotTimeServiceTest : public SlotsTest {
protected:
    void SetUp() override {
        SlotsTest::SetUp();
        engine::HttpClient::SetExtraCaFile(certs.WriteCaFile(dataFolder().path().string()));
        server.server().Get("/time.php", [this](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            std::lock_guard lock(mutex);
            res.status = status;
            res.set_content(body, "application/json");
        });
        server.Start();
        GameTime::TimeServiceHost = "127.0.0.1:" + std::to_string(server.port());
        GameTime::TimeRequestTimeoutSeconds = 1;
    }
    void Answer(std::string b, int s = 200) {
        std::lock_guard lock(mutex);
        body = std::move(b);
        status = s;
    }
    // The answer the server's thread reads: declared before the server, so the server (and the
    // thread answering a late request) is gone before they are.
    std::mutex mutex;
    std::string body;
    int status = 200;
    std::atomic<int> delayMs{0};
    engine::testing::TestCertificates certs;
    engine::testing::LoopbackHttpServer server{certs.serverCert(), certs.serverKey()};
};

TEST_F(SlotTimeServiceTest, AnEmptiedSlotsNextBoxNeverInheritsTheStartTime) {
    Answer(R"({"year":2025,"month":3,"day":5,"hour":10,"minute":0,"second":0})");
    parts.slots->AddLootboxToSlot(1, 0, false);
    StartFromPopUp(1);
    SettleHttp();
    ASSERT_EQ(Saved(1).StartLootboxTime, "05/03/2025 10:00:00");
    Slot(1)->ActualState()->GetLootbox();  // opened, e.g. after an advertisement
    EXPECT_EQ(State(1), kEmptyState);
    EXPECT_EQ(Saved(1).StartLootboxTime, "");

    // The next box's start time never arrives; a restore long after the first box's start
    // gives the new box its whole time instead of opening it.
    Answer("", 500);
    parts.slots->AddLootboxToSlot(1, 0, false);
    StartFromPopUp(1);
    SettleHttp();
    Loader()->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);
    GameTime::LastTime = "05/03/2025 12:10:00";
    Loader()->LoadLootboxTime();
    EXPECT_EQ(State(1), kTimerActiveState);
    EXPECT_EQ(Timer(1)->TimeInSeconds(), 7200);
}

// A start time the time service did not give is asked for again while the timer runs, and the
// late answer is taken back by the seconds the timer ran meanwhile: the saved start is the
// first start, so the box never waits longer than its time.
TEST_F(SlotTimeServiceTest, AFailedStartTimeRequestIsRetriedAndKeepsTheFirstStart) {
    Answer("", 503);
    parts.slots->AddLootboxToSlot(1, 0, false);
    StartFromPopUp(1);
    parts.panel->OnButtonClose();
    SettleHttp(0.0);
    EXPECT_EQ(Saved(1).StartLootboxTime, "");
    Answer(R"({"year":2025,"month":3,"day":5,"hour":10,"minute":0,"second":6})");
    StepSeconds(5.2);  // the first try again comes 5 s after the failure
    // The stand-in answers the same time however long its answers take: wait for them without
    // running game time, so the timer has run the 5.2 s only.
    SettleHttp(0.0);
    const std::string start = Saved(1).StartLootboxTime;
    EXPECT_GE(start, "05/03/2025 09:59:59");
    EXPECT_LE(start, "05/03/2025 10:00:01");
    EXPECT_TRUE(logs().Contains("-- Set Timer Start: " + start));

    // Restored two hours after that first start: ready.
    Loader()->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);
    GameTime::LastTime = "05/03/2025 12:00:02";
    Loader()->LoadLootboxTime();
    EXPECT_EQ(State(1), kReadyState);
}

// With the server clock already known the start is saved at once from it: a box whose start
// request never succeeds still counts from its first start after a restore.
TEST_F(SlotTimeServiceTest, WithTheServerClockKnownTheStartIsSavedAtOnce) {
    GameTime::IsEnterWithInternet = true;
    GameTime::ActualTime = engine::DateTime(2025, 3, 5, 10, 0, 0);
    Answer("", 500);
    parts.slots->AddLootboxToSlot(1, 0, false);
    StartFromPopUp(1);
    parts.panel->OnButtonClose();
    EXPECT_EQ(Saved(1).StartLootboxTime, "05/03/2025 10:00:00");
    SettleHttp();
    EXPECT_EQ(Saved(1).StartLootboxTime, "05/03/2025 10:00:00");
    Loader()->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);
    GameTime::LastTime = "05/03/2025 11:59:55";
    Loader()->LoadLootboxTime();
    EXPECT_EQ(State(1), kTimerActiveState);
    EXPECT_EQ(Timer(1)->TimeInSeconds(), 5);
    GameTime::LastTime = "05/03/2025 12:10:00";
    Loader()->LoadLootboxTime();
    EXPECT_EQ(State(1), kReadyState);
    GameTime::IsEnterWithInternet = false;
}

TEST_F(SlotTimeServiceTest, AStartTimeAnswerThatIsNoTimeKeepsTheOldOneWithOneLineAndTheSlotRunsOn) {
    struct Case {
        const char* body;
        int status;
        int delayMs;
        const char* line;
    };
    const Case cases[] = {
        {"<html>busy</html>", 200, 0, "Connection Error: "},
        {"null", 200, 0, "Connection Error: "},
        {R"({"year":2025,"month":13,"day":5,"hour":10,"minute":0,"second":0})", 200, 0, "Connection Error: "},
        {"", 503, 0, "-- Timer start time not received"},
        {R"({"year":2025,"month":3,"day":5,"hour":10,"minute":0,"second":0})", 200, 1500,
         "-- Timer start time not received"},
    };
    int slotIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const int i = 1 + slotIndex++ % 2;
        Answer(c.body, c.status);
        delayMs = c.delayMs;
        const int before = logs().Count(c.line);
        parts.slots->AddLootboxToSlot(i, 0, false);
        StartFromPopUp(i);
        parts.panel->OnButtonClose();
        SettleHttp();
        EXPECT_EQ(logs().Count(c.line), before + 1);
        EXPECT_EQ(Saved(i).StartLootboxTime, "");
        // the countdown goes on and the slot still answers a tap
        EXPECT_EQ(State(i), kTimerActiveState);
        EXPECT_TRUE(Timer(i)->IsTicking());
        Slot(i)->OnLootboxClick();
        EXPECT_TRUE(parts.panel->IsPanelOpen());
        parts.panel->OnButtonClose();
        Slot(i)->ActualState()->GetLootbox();
    }
}

// ---------- the post-match dispenser ----------

class DispenserTest : public SlotsTest {
protected:
    void SetUp() override {
        SlotsTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Result");
        levels = go->AddComponent<LevelController>();
        dispenser = go->AddComponent<LootboxDispenser>();
        dispenser->_levelController = levels;
        dispenser->_adsButton = engine::GameObject::Create("Ads");
        dispenser->_looseItButton = engine::GameObject::Create("LooseIt");
        levels->SetTutorialDone(true);
        PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, 1);
    }
    LevelController* levels = nullptr;
    LootboxDispenser* dispenser = nullptr;
};

TEST_F(DispenserTest, AWonBoxGoesIntoTheFirstEmptySlotOrIsOfferedForAnAdvertisement) {
    parts.slots->AddLootboxToSlot(1, 0, false);
    EXPECT_TRUE(dispenser->TryShowlootboxIcon(0));
    EXPECT_EQ(State(0), kWaitForTimerStartState);  // slots 0 and 2 were empty
    EXPECT_EQ(Saved(0).LootboxStateIndex, kWaitForTimerStartState);
    EXPECT_FALSE(dispenser->_adsButton->activeSelf());
    EXPECT_TRUE(dispenser->TryShowlootboxIcon(0));
    EXPECT_EQ(State(2), kWaitForTimerStartState);

    // Every slot full: the greyed box with the two choices; the advertisement opens a gun box.
    EXPECT_TRUE(dispenser->TryShowlootboxIcon(1));
    EXPECT_TRUE(dispenser->_adsButton->activeSelf());
    EXPECT_TRUE(dispenser->_looseItButton->activeSelf());
    EXPECT_TRUE(dispenser->_isPanelActive);
    EXPECT_EQ(dispenser->_boxSprite, "ClothLootboxDisabled");
    dispenser->OpenLootboxWithADS(true);
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_FALSE(dispenser->_isPanelActive);
    EXPECT_FALSE(dispenser->_adsButton->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_NE(State(i), kEmptyState);
}

TEST_F(DispenserTest, NoBoxBeforeTheTutorialsAreDone) {
    struct Case {
        bool matchDone;
        int menuStep;
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        levels->SetTutorialDone(c.matchDone);
        PlayerPrefsExtension::SetInt(LootboxDispenser::TutorialNumberKey, c.menuStep);
        EXPECT_FALSE(dispenser->TryShowlootboxIcon(0));
        EXPECT_EQ(State(0), kEmptyState);
    }
}

// ---------- the advertisement show counter ----------

class CounterTest : public SlotsTest {
protected:
    RewardShowCounter* counter() const { return parts.counter; }
};

TEST_F(CounterTest, ThreeWatchesBlockAMinuteEachAndTheCoolDownsSurviveARestart) {
    int blocks = 0, activations = 0;
    counter()->OnBlockReward.Add([&] { ++blocks; });
    counter()->OnActivateReward.Add([&] { ++activations; });
    counter()->OnRewardWatched();
    counter()->OnRewardWatched();
    EXPECT_EQ(counter()->GetShortestTimerTime(), "");  // two blocked
    counter()->OnRewardWatched();
    EXPECT_EQ(blocks, 1);
    EXPECT_FALSE(counter()->IsCanWatchReward());
    EXPECT_EQ(counter()->GetShortestTimerTime(), "00:01:00");
    counter()->OnRewardWatched();
    EXPECT_TRUE(logs().Contains("YOU NEED CHECK THIS BEFORE"));
    StepSeconds(1.05);
    EXPECT_EQ(counter()->GetShortestTimerTime(), "00:00:59");
    EXPECT_EQ(PlayerPrefsExtension::GetInt("RewardShowCounter_TimerTime2"), 60);

    // A restart keeps the stored slots blocked.
    auto* again = engine::GameObject::Create("Again")->AddComponent<RewardShowCounter>();
    EXPECT_EQ(again->GetCountOfStartedTimerReward(), 3);
    StepSeconds(60);
    EXPECT_TRUE(counter()->IsCanWatchReward());
    EXPECT_EQ(counter()->GetCountOfStartedTimerReward(), 0);
    EXPECT_GE(activations, 3);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("RewardShowCounter_TimerTime0"), 0);
    EXPECT_EQ(PlayerPrefsExtension::GetString("RewardShowCounter_Time0"), "");
}

TEST_F(CounterTest, RebasingOnTheServerTimeFreesOrShortensEachSlotOnItsOwn) {
    struct Case {
        const char* stamp;
        int expectTime;
    };
    // server time 12:00:00
    const Case cases[3] = {{"05/03/2025 11:58:50", 0},    // 70 s ago: free
                           {"", 0},                       // damaged: free, with a warning
                           {"05/03/2025 11:59:40", 40}};  // 20 s ago: 40 s left
    for (int i = 0; i < 3; ++i) {
        PlayerPrefsExtension::SetString(RewardShow::TimeKey + std::to_string(i), cases[i].stamp);
        PlayerPrefsExtension::SetInt(RewardShow::TimerTimeKey + std::to_string(i), 60);
    }
    counter()->Load();
    int activations = 0;
    counter()->OnActivateReward.Add([&] { ++activations; });
    counter()->OnInternetEnable(kServerNow);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(counter()->Slot(i).TimerTime, cases[i].expectTime) << "slot " << i;
    EXPECT_EQ(activations, 0);  // re-basing raises nothing
    EXPECT_EQ(logs().Count("had no readable watch time"), 1);
    EXPECT_TRUE(counter()->IsCountdownRunning());

    // An unparsable stamp, and one after the server's time (no watch of this game): both free,
    // each with its warning.
    PlayerPrefsExtension::SetString(RewardShow::TimeKey + "0", "not a time");
    PlayerPrefsExtension::SetString(RewardShow::TimeKey + "1", "05/03/2025 12:30:00");
    PlayerPrefsExtension::SetInt(RewardShow::TimerTimeKey + "0", 30);
    PlayerPrefsExtension::SetInt(RewardShow::TimerTimeKey + "1", 30);
    counter()->Load();
    counter()->OnInternetEnable(kServerNow);
    EXPECT_EQ(counter()->Slot(0).TimerTime, 0);
    EXPECT_EQ(counter()->Slot(1).TimerTime, 0);
    EXPECT_EQ(logs().Count("had no readable watch time"), 2);
    EXPECT_EQ(logs().Count("later than the clock"), 1);
}

}  // namespace
}  // namespace Tolvern
