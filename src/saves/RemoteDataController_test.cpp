/*
 * Plays the cloud-save controller through whole program runs, using simulated frames and a fake
 * archive that can fail or delay its answers. A test fills the archive and the device's
 * PlayerPrefs, starts a load with GetCloudData, and checks which of the two answers reads made
 * through PlayerPrefsExtension. Losing focus or letting time pass makes the controller write back,
 * and the archive's record of writes and uploads shows what was sent. Restart ends one run and
 * begins the next over the same archive and PlayerPrefs, which is how the tests see what survives
 * a kill or a reinstall.
 */
#include "saves/RemoteDataController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>

#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/LocalHostCloudArchiveServer.h"
#include "platform/sdk/RavloSdk.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/PlayerStatsInFile.h"
#include "saves/PurchasesInFile.h"
#include "saves/SettingsInFile.h"
#include "support/EngineTest.h"
#include "support/OlderSaveFile.h"

using namespace Tolvern::Saves;
using Ravlo::AppChannel;
using Ravlo::AppConfigAsset;
using Ravlo::RavloSdk;

namespace {

// A channel SDK with an archive of its own, scriptable: failures by count, and answers held
// back until the test releases them (in any order).
struct FakeArchive {
    std::map<std::string, std::string> items;  // in key order is fine for these tests
    // Failures still to come: a positive count runs down by one per call, a negative one never
    // runs out, and 0 answers normally.
    int failInit = 0, failKeys = 0;
    std::map<std::string, int> failData;  // key -> failures left (-1: always)
    bool holdAnswers = false;
    std::deque<std::function<void()>> held;
    // Calls are counted when they are made, also those that fail or are held, so a count shows how
    // often the controller tried.
    int initCalls = 0, keyCalls = 0, dataCalls = 0;
    // Accepted writes in order, repeats included, whereas items keeps just the last text of a key.
    std::vector<std::pair<std::string, std::string>> sets;
    int uploads = 0;
    int setsLeft = -1;  // piece writes the archive still takes (-1: all); the rest are lost

    // Without holdAnswers the callback runs inside the request itself, so a whole load can finish
    // before GetCloudData returns.
    void Answer(std::function<void()> f) {
        if (holdAnswers)
            held.push_back(std::move(f));
        else
            f();
    }
    // Runs the held answers last first. The queue is moved out beforehand, so requests made by
    // these answers queue up anew and wait for the next call; one call therefore releases one
    // round: initialisation, then the key list, then the pieces.
    void ReleaseReversed() {
        auto h = std::move(held);
        held.clear();
        for (auto it = h.rbegin(); it != h.rend(); ++it) (*it)();
    }
};

class FakeSdk : public Ravlo::BaseSdk {
public:
    explicit FakeSdk(FakeArchive& a) : a_(a) {}
    void OnCreate() override {}
    void InitSdk(std::function<void()> success, std::function<void()>) override { success(); }
    void CloudArchive_Initialize(std::function<void()> success, Fail fail) override {
        ++a_.initCalls;
        // The outcome is decided when the call is made, even if the answer is held and delivered
        // later.
        if (a_.failInit != 0) {
            if (a_.failInit > 0) --a_.failInit;
            a_.Answer([fail] { fail("init refused"); });
        } else {
            a_.Answer(success);
        }
    }
    void CloudArchive_GetKeys(std::function<void(const Ravlo::CloudArchiveGetKeysResult&)> success,
                              Fail fail) override {
        ++a_.keyCalls;
        if (a_.failKeys != 0) {
            if (a_.failKeys > 0) --a_.failKeys;
            a_.Answer([fail] { fail("network down"); });
            return;
        }
        Ravlo::CloudArchiveGetKeysResult r;
        // The map lists keys in text order, so DataKey10 comes before DataKey2 and the controller
        // has to sort by number itself.
        for (auto& [k, v] : a_.items) r.KeyVersion.emplace_back(k, 1);
        // The result is captured by value: a held answer shows the archive as it was when asked.
        a_.Answer([success, r] { success(r); });
    }
    void CloudArchive_GetData(const std::string& key,
                              std::function<void(const Ravlo::CloudArchiveGetDateResult&)> success,
                              Fail fail) override {
        ++a_.dataCalls;
        auto f = a_.failData.find(key);
        if (f != a_.failData.end() && f->second != 0) {
            if (f->second > 0) --f->second;
            a_.Answer([fail] { fail("piece lost"); });
            return;
        }
        // A key the archive lacks is answered as a success with empty text, not as a failure.
        Ravlo::CloudArchiveGetDateResult r{key, 1, a_.items.count(key) ? a_.items[key] : ""};
        a_.Answer([success, r] { success(r); });
    }
    void CloudArchive_SetData(const std::string& key, int64_t, const std::string& content) override {
        // A write past the limit vanishes without an error and leaves no trace in sets or items.
        if (a_.setsLeft == 0) return;
        if (a_.setsLeft > 0) --a_.setsLeft;
        a_.sets.emplace_back(key, content);
        a_.items[key] = content;
    }
    void CloudArchive_UploadSync() override { ++a_.uploads; }

private:
    // A reference to the fixture's archive, so SDK objects made after a restart see the same
    // contents. A test that wants a fresh archive assigns a new FakeArchive to archive_, which
    // keeps this reference valid.
    FakeArchive& a_;
};

// Fixture that begins each test as a fresh program start on the mirrored WeChat_RSDK channel.
// Tests that need another channel or a later run call Restart themselves.
class MirrorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Restart(AppChannel::WeChat_RSDK);
    }
    void TearDown() override {
        Forget();
        // The channel is static state and would otherwise carry over into tests of other fixtures.
        AppConfigAsset::SetChannelForTests(AppChannel::Kov);
        EngineTest::TearDown();
    }
    // Drops the static state a real process would lose when it ends: the controller's, the SDK
    // instance and the registered SDK factories. Archive contents and PlayerPrefs are left alone.
    static void Forget() {
        RemoteDataController::ResetForTests();
        RavloSdk::SetInstanceNull();
        RavloSdk::ClearRegisteredSdks();
    }
    // A fresh program start on `channel`, with the same data folder: the loader scene makes
    // the controller.
    void Restart(AppChannel channel) {
        // The old run is torn down first, and the channel and the SDK factory are in place before
        // the scene creates the controller, which may look them up from then on.
        engine::Engine::Reset();
        Forget();
        AppConfigAsset::SetChannelForTests(channel);
        RavloSdk::RegisterSdk(AppChannel::WeChat_RSDK,
                              [this] { return std::make_unique<FakeSdk>(archive_); });
        // The frame counts in the tests rest on these values. With a pause of 1 s, three tries
        // fall at about 0, 1 and 2 s; the next round of tries follows some 30 s later; the start
        // gives up waiting after 10 s.
        RemoteDataController::RetryPauseSeconds = 1.0f;
        RemoteDataController::ReloadPauseSeconds = 30.0f;
        RemoteDataController::StartupTimeoutSeconds = 10.0f;
        LoadScene([](engine::Scene) {
            engine::GameObject::Create("RemoteDataController")->AddComponent<RemoteDataController>();
        });
    }
    RemoteDataController& rdc() { return *RemoteDataController::Instance(); }
    // Advances simulated time, rounding up to whole frames: 2.5 s at the default 0.25 s step is 10
    // frames.
    void Frames(float seconds, float dt = 0.25f) {
        StepFrames(static_cast<int>(std::ceil(seconds / dt)), dt);
    }
    // Going to the background makes the controller write the copy in use back and upload it.
    static void LoseFocus() { engine::ApplicationEvents::GoToBackground(); }
    // Builds archive text through CloudDataJson, so it has the same form as the text the
    // controller parses and writes.
    static std::string CopyText(std::initializer_list<std::pair<const char*, int>> ints) {
        CloudDataJson c;
        for (auto& [k, v] : ints) c.SetIntData(k, v);
        return c.ToJson();
    }

    FakeArchive archive_;
};

}  // namespace

TEST_F(MirrorTest, NonMirroringChannelUsesTheLocalStoreOnly) {
    Restart(AppChannel::Kov);
    rdc().GetCloudData();
    // The two flags differ here: the first lets the loader go on, while the second stays false
    // because no copy was fetched.
    EXPECT_TRUE(RemoteDataController::IsRemoteDataSuccess);
    EXPECT_FALSE(RemoteDataController::IsSuccess);
    PlayerPrefsExtension::SetInt("GemsSave", 9);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 9);
    EXPECT_EQ(RemoteDataController::CopyInUse(), nullptr);
    LoseFocus();
    // The focus loss and the periodic save at 300 s each come to a refused write, and each logs it
    // once, hence one line and then two.
    EXPECT_EQ(logs().Count("云存档尚未初始化"), 1);
    Frames(301.0f, 1.0f);
    EXPECT_EQ(logs().Count("云存档尚未初始化"), 2);
    // The on-device archive used by other channels must stay empty as well.
    EXPECT_EQ(Ravlo::LocalHostCloudArchiveServer::Instance().Cloud.Data().size(), 0u);
}

// With a copy in use, reads go to the copy first and fall back to the device. The 1 written to
// GemsSave before the load loses to the archive's 120; a write made after the start has settled on
// the local store is carried over instead, as later tests show.
TEST_F(MirrorTest, CopyInUseAnswersReadsAndLocalFillsItsGaps) {
    engine::PlayerPrefs::SetInt("MoneySave", 77);  // only on the device
    PlayerPrefsExtension::SetInt("GemsSave", 1);   // before the copy settles: local only
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 120}});
    rdc().GetCloudData();
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
    EXPECT_TRUE(logs().Contains("远程数据获取成功"));
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 120);  // the copy wins
    EXPECT_EQ(PlayerPrefsExtension::GetInt("MoneySave"), 77);  // a key the copy lacks
    EXPECT_TRUE(PlayerPrefsExtension::HasKey("MoneySave"));
    // A write made while the copy is in use goes to both stores, so the device keeps a current
    // value too.
    PlayerPrefsExtension::SetString("SettingsSave", "{}");
    EXPECT_EQ(RemoteDataController::CopyInUse()->GetStringData("SettingsSave", "x"), "{}");
    EXPECT_EQ(engine::PlayerPrefs::GetString("SettingsSave"), "{}");
    // A key in two maps: delete takes the string entry only.
    PlayerPrefsExtension::SetInt("SettingsSave", 4);
    PlayerPrefsExtension::DeleteKey("SettingsSave");
    EXPECT_TRUE(PlayerPrefsExtension::HasKey("SettingsSave"));
    EXPECT_EQ(PlayerPrefsExtension::GetInt("SettingsSave"), 4);
}

// Records kept only on the device (an older build's, written before the copy settled, or an
// empty archive) join the copy when it comes into use and reach the archive with the next
// upload, so a reinstall finds them. A key the copy holds keeps the copy's value, and what
// other code keeps on the device for itself stays there.
TEST_F(MirrorTest, DeviceOnlyRecordsJoinTheCopyAndReachTheArchive) {
    struct Case {
        const char* name;
        std::string archived;  // empty: nothing in the archive
        int gems;              // what the copy then holds for GemsSave
        const char* logLine;
    };
    // The device holds three records that may join: PurchasesSave, GemsSave and MusicVolume. An
    // empty archive takes all three; one that already has GemsSave at 120 takes two, and 120
    // stays.
    const Case cases[] = {
        {"empty archive", "", 7, "Cloud copy: 3 keys held only on this device were added"},
        {"copy lacking keys", CopyText({{"GemsSave", 120}}), 120,
         "Cloud copy: 2 keys held only on this device were added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        archive_ = FakeArchive();
        if (!c.archived.empty()) archive_.items["DataKey0"] = c.archived;
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString("PurchasesSave", "[12,40]");
        engine::PlayerPrefs::SetInt("GemsSave", 7);
        engine::PlayerPrefs::SetFloat("MusicVolume", 0.5f);
        engine::PlayerPrefs::SetInt("HasOld", 1);  // the interrupted match's report
        engine::PlayerPrefs::SetString("SettingsSave.damaged", "{oops");
        // This key is the on-device archive's own storage. Mirroring it would put an archive
        // inside the copy it holds.
        engine::PlayerPrefs::SetString(Ravlo::LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY,
                                       "{}");
        Restart(AppChannel::WeChat_RSDK);
        rdc().GetCloudData();
        CloudDataJson* copy = RemoteDataController::CopyInUse();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetStringData("PurchasesSave", ""), "[12,40]");
        EXPECT_EQ(copy->GetFloatData("MusicVolume", 0.0f), 0.5f);
        EXPECT_EQ(copy->GetIntData("GemsSave", 0), c.gems);
        // None of the device's own keys may join, and that includes the controller's journal of
        // unsaved writes.
        for (const char* own : {"HasOld", "SettingsSave.damaged",
                                Ravlo::LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY,
                                RemoteDataController::kPendingKey})
            EXPECT_FALSE(copy->HasKey(own)) << own;
        EXPECT_TRUE(logs().Contains(c.logLine)) << logs().All();
        // The merge runs one way: even where the copy holds 120, the device still has 7.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("GemsSave"), 7);  // the device's value is not touched
        LoseFocus();
        EXPECT_EQ(archive_.uploads, 1);

        // With PlayerPrefs emptied, the values read below can come from nowhere but the upload
        // above.
        engine::PlayerPrefs::DeleteAll();  // a reinstall: the archive is all there is
        Restart(AppChannel::WeChat_RSDK);
        rdc().GetCloudData();
        ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
        EXPECT_EQ(PlayerPrefsExtension::GetString("PurchasesSave"), "[12,40]");
        EXPECT_EQ(PlayerPrefsExtension::GetFloat("MusicVolume"), 0.5f);
        EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), c.gems);
        EXPECT_FALSE(PlayerPrefsExtension::HasKey("HasOld"));
    }
}

// Pieces are joined by the number after DataKey, compared as a number: 0, 2, 3, 10. Gaps in the
// numbering are allowed, and a key without that prefix and number is left out. Sorting as text, or
// joining in order of arrival, would scramble the JSON.
TEST_F(MirrorTest, PiecesJoinInNumberOrderWhateverTheAnswerOrder) {
    std::string text = CopyText({{"GemsSave", 5}, {"MoneySave", 6}});
    archive_.items["DataKey0"] = text.substr(0, 10);
    archive_.items["DataKey2"] = text.substr(10, 10);
    archive_.items["OldDataKey3"] = text.substr(20, 10);  // other text before the prefix counts
    archive_.items["DataKey10"] = text.substr(30);
    archive_.items["ShellSaveKey"] = "not a piece";
    archive_.holdAnswers = true;
    rdc().GetCloudData();
    // Each release lets the controller make its next request, whose answer is held in turn, so the
    // three rounds cannot be merged into one call.
    archive_.ReleaseReversed();  // init
    archive_.ReleaseReversed();  // keys
    archive_.ReleaseReversed();  // the four pieces, last first
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr) << logs().All();
    EXPECT_EQ(rdc().RemoteContent, text);
    EXPECT_EQ(rdc().RemoteKeys,
              (std::vector<std::string>{"DataKey0", "DataKey2", "OldDataKey3", "DataKey10"}));
    EXPECT_EQ(PlayerPrefsExtension::GetInt("MoneySave"), 6);
}

// A save that needs fewer pieces than the last must neutralise the leftover ones, or the next load
// would join them onto the shorter text.
TEST_F(MirrorTest, AShorterSaveIsNotJoinedWithStalePieces) {
    Restart(AppChannel::Google);  // mirrored through the on-device archive
    rdc().GetCloudData();
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);  // empty archive: empty copy
    // This is 125,936 characters, and the JSON around them takes the text past 126,000, two full
    // pieces, so a third is needed.
    PlayerPrefsExtension::SetString("big", std::string(2 * 63000 - 64, 'x'));
    std::string longText = RemoteDataController::CopyInUse()->ToJson();
    rdc().SaveData(longText, true);
    auto& server = Ravlo::LocalHostCloudArchiveServer::Instance();
    ASSERT_EQ(server.Cloud.Data().size(), 3u);  // 126 000+ characters: three pieces

    // After this restart the controller has written nothing itself, so the shorter save must deal
    // with pieces it knows only from loading them.
    Restart(AppChannel::Google);
    rdc().GetCloudData();
    EXPECT_EQ(rdc().RemoteContent, longText);
    PlayerPrefsExtension::SetString("big", std::string(900, 'y'));
    std::string shortText = RemoteDataController::CopyInUse()->ToJson();
    rdc().SaveData(shortText, false);

    Restart(AppChannel::Google);
    rdc().GetCloudData();
    EXPECT_EQ(rdc().RemoteContent, shortText);
    EXPECT_EQ(PlayerPrefsExtension::GetString("big"), std::string(900, 'y'));
}

// A failed listing must not be mistaken for an empty archive. If it were, the device's 400 would
// be written over the 500 still stored in the cloud.
TEST_F(MirrorTest, FailedListingNeverPutsAnEmptyCopyIntoUseNorWritesBack) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 500}});
    archive_.failKeys = 3;  // every try of the first round
    engine::PlayerPrefs::SetInt("GemsSave", 400);
    rdc().GetCloudData();
    EXPECT_TRUE(logs().Contains("云存档获取key失败:network down"));
    // One failure does not settle the start; the flag stays false while tries remain.
    EXPECT_FALSE(RemoteDataController::IsRemoteDataSuccess);
    Frames(2.5f);
    EXPECT_EQ(archive_.keyCalls, 3);                         // bounded, with pauses
    EXPECT_TRUE(RemoteDataController::IsRemoteDataSuccess);  // the loader may go on...
    EXPECT_EQ(RemoteDataController::CopyInUse(), nullptr);   // ...on the local store
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 400);
    PlayerPrefsExtension::SetInt("MoneySave", 3);  // made while on the local store
    LoseFocus();
    // 22.5 s have passed by now, short of the next round of tries at about 32 s, so the archive
    // has still not been read and must not have been written.
    Frames(20.0f);
    EXPECT_TRUE(archive_.sets.empty());
    EXPECT_EQ(archive_.uploads, 0);

    Frames(15.0f);  // the load is tried again, and now works
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
    // The 400 was on the device before this run and yields to the archive's 500, while the 3 was
    // written during the run and is kept.
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 500);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("MoneySave"), 3) << "writes made meanwhile are carried over";
    LoseFocus();
    EXPECT_EQ(archive_.uploads, 1);
    EXPECT_NE(archive_.items["DataKey0"].find("\"MoneySave\":3"), std::string::npos);
}

// Whatever goes wrong, the loader must be released with no copy in use, a logged reason, a bounded
// number of calls and nothing written to the archive.
TEST_F(MirrorTest, StartUpNeverWaitsForever) {
    struct Case {
        const char* name;
        std::function<void(FakeArchive&)> setup;
        const char* logged;
        // Points at the counter that shows the tries for this case: initCalls where initialisation
        // is the obstacle, keyCalls where a try starts again from the listing.
        int FakeArchive::*calls;
    };
    const Case cases[] = {
        {"initialisation fails", [](FakeArchive& a) { a.failInit = -1; }, "云存档初始化失败:init refused",
         &FakeArchive::initCalls},
        {"a piece keeps failing", [](FakeArchive& a) { a.failData["DataKey1"] = -1; },
         "获取key值为:DataKey1时的数据失败，重新获取远程数据", &FakeArchive::keyCalls},
        {"the joined text does not parse",
         [](FakeArchive& a) {
             a.items["DataKey0"] = "{\"RemoteInitData\":";  // no leading pieces form a copy either
             a.items["DataKey1"] = "}{";
         },
         "does not parse and is ignored", &FakeArchive::keyCalls},
        {"the archive never answers", [](FakeArchive& a) { a.holdAnswers = true; }, "no copy after 10 s",
         &FakeArchive::initCalls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        archive_ = FakeArchive();
        // Without the setup step these two pieces would load, as the empty one adds nothing to the
        // text, so each case fails for its own reason alone.
        archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}});
        archive_.items["DataKey1"] = "";
        c.setup(archive_);
        Restart(AppChannel::WeChat_RSDK);
        // Cleared so that a line logged by an earlier case cannot satisfy this one.
        logs().Clear();
        rdc().GetCloudData();
        // Past the 10 s time-out, yet well short of the next round of tries, so at most three
        // calls can have been made.
        Frames(11.0f);
        EXPECT_TRUE(RemoteDataController::IsRemoteDataSuccess);
        EXPECT_EQ(RemoteDataController::CopyInUse(), nullptr);
        EXPECT_TRUE(logs().Contains(c.logged)) << logs().All();
        EXPECT_LE(archive_.*c.calls, 3);
        LoseFocus();
        EXPECT_TRUE(archive_.sets.empty());
    }
}

// While a piece is outstanding there is no whole copy to save, so a focus loss must leave the
// archive as it is and must not disturb the load, which completes when the answer comes.
TEST_F(MirrorTest, FocusLossWhileFetchingWritesNothing) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}});
    archive_.holdAnswers = true;
    rdc().GetCloudData();
    archive_.ReleaseReversed();
    archive_.ReleaseReversed();  // keys listed, piece requested, not answered
    LoseFocus();
    Frames(1.0f);
    EXPECT_TRUE(archive_.sets.empty());
    archive_.ReleaseReversed();
    EXPECT_NE(RemoteDataController::CopyInUse(), nullptr);
}

TEST_F(MirrorTest, PeriodicSaveWritesWithoutUpload) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}});
    rdc().GetCloudData();
    // The save interval is 300 s: nothing is written by 299 s, and one write has been made by 301
    // s.
    Frames(299.0f, 1.0f);
    EXPECT_TRUE(archive_.sets.empty());
    Frames(2.0f, 1.0f);
    ASSERT_EQ(archive_.sets.size(), 1u);
    EXPECT_EQ(archive_.sets[0].first, "DataKey0");
    // Unlike a focus loss, the timer writes the pieces but does not ask for an upload.
    EXPECT_EQ(archive_.uploads, 0);
    EXPECT_TRUE(logs().Contains("保存本地数据，数据:"));
}

TEST_F(MirrorTest, KeptAcrossSceneLoadsAndFoundAgainAfterAReset) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}});
    RemoteDataController* first = &rdc();
    rdc().GetCloudData();
    LoadScene([](engine::Scene) {});  // the main scene replaces the loader scene
    StepFrame();
    // The same component must survive the scene change, since the copy and the save timer would
    // otherwise be lost with the loader scene.
    ASSERT_EQ(RemoteDataController::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 1);
    LoseFocus();
    EXPECT_EQ(archive_.uploads, 1);

    // Once the held component is gone, the lookup finds whichever one the scenes hold now.
    engine::Object::Destroy(first->gameObject());
    StepFrame();
    EXPECT_EQ(RemoteDataController::Instance(), nullptr);
    auto* second = engine::GameObject::Create("again")->AddComponent<RemoteDataController>();
    EXPECT_EQ(RemoteDataController::Instance(), second);
}

// At time scale 0, 400 frames of 1 s add nothing to the timer. At scale 2, 151 frames add 302 s
// and pass the 300 s interval once.
TEST_F(MirrorTest, PeriodicSaveCountsScaledTime) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}});
    rdc().GetCloudData();
    SetTimeScale(0.0f);
    Frames(400.0f, 1.0f);
    EXPECT_TRUE(archive_.sets.empty());
    SetTimeScale(2.0f);
    Frames(151.0f, 1.0f);
    EXPECT_EQ(archive_.sets.size(), 1u);
}

TEST_F(MirrorTest, AnswersAfterTheComponentIsGoneAreDropped) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}});
    archive_.holdAnswers = true;
    rdc().GetCloudData();
    archive_.ReleaseReversed();
    archive_.ReleaseReversed();  // the piece is asked for, not yet answered
    engine::Object::Destroy(rdc().gameObject());
    StepFrame();
    // The answer now reaches a callback whose controller is gone. It must do nothing: no copy, no
    // success line, no flag.
    archive_.ReleaseReversed();
    EXPECT_FALSE(logs().Contains("远程数据获取成功"));
    EXPECT_FALSE(RemoteDataController::IsRemoteDataSuccess);
    // Longer than the 10 s time-out, which would have set the flag had it still been running.
    Frames(20.0f);  // its retries and time-out ended with it
    EXPECT_FALSE(RemoteDataController::IsRemoteDataSuccess);
}

// A run that ends before the archive has its writes (killed, or stopped on the local store)
// must find them again at the next start, although the archive's older copy wins otherwise.
TEST_F(MirrorTest, WritesTheArchiveHasNotHeardOfSurviveTheNextStart) {
    struct Case {
        const char* name;
        int failKeysFirstRun;
        std::function<void()> play;  // what the first run does before it ends
        // Runs twice, first when the values come from the journal laid over the older copy, then
        // when the archive alone has to supply them.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"ended with the copy in use", 0,
         [] {
             PlayerPrefsExtension::SetInt("GemsSave", 50);
             PlayerPrefsExtension::DeleteKey("MoneySave");
         },
         [] {
             EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 50);
             EXPECT_FALSE(PlayerPrefsExtension::HasKey("MoneySave"));
         }},
        {"ended on the local store", -1, [] { PlayerPrefsExtension::SetInt("GemsSave", 60); },
         [] {
             EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 60);
             EXPECT_EQ(PlayerPrefsExtension::GetInt("MoneySave"), 2);
         }},
        {"cleared everything with the copy in use", 0,
         [] {
             // The journal has to keep the order: the clearing hides the archive's GemsSave, and
             // the write after it must survive the clearing.
             PlayerPrefsExtension::DeleteAll();
             PlayerPrefsExtension::SetInt("WeaponInHand", 4);
         },
         [] {
             EXPECT_FALSE(PlayerPrefsExtension::HasKey("GemsSave"));
             EXPECT_EQ(PlayerPrefsExtension::GetInt("WeaponInHand"), 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        archive_ = FakeArchive();
        archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}, {"MoneySave", 2}});
        archive_.failKeys = c.failKeysFirstRun;
        // This also removes a journal left by the case before.
        engine::PlayerPrefs::DeleteAll();
        Restart(AppChannel::WeChat_RSDK);
        rdc().GetCloudData();
        // Long enough for the tries and the time-out to pass, so in the failing case play() runs
        // after the start has settled on the local store. It is also far below 300 s, so no
        // periodic save sends the writes early.
        Frames(11.0f);
        ASSERT_TRUE(RemoteDataController::IsRemoteDataSuccess);
        c.play();
        EXPECT_TRUE(archive_.sets.empty());

        archive_.failKeys = 0;
        Restart(AppChannel::WeChat_RSDK);  // the archive still holds the first run's start
        rdc().GetCloudData();
        ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
        c.check();

        // Once a write-back has carried them, the journal is gone and the archive agrees.
        LoseFocus();
        // The journal may go only when the write-back has been made; dropping it earlier would
        // lose these writes if the run ended in between.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(RemoteDataController::kPendingKey));
        Restart(AppChannel::WeChat_RSDK);
        rdc().GetCloudData();
        c.check();
    }
}

// The journal text breaks off in the middle of a list. Without a readable record that the device's
// 9 is newer, the archive's 5 wins, and the load itself still succeeds.
TEST_F(MirrorTest, AnUnreadableJournalIsDroppedWithALogLine) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 5}});
    engine::PlayerPrefs::SetInt("GemsSave", 9);
    engine::PlayerPrefs::SetString(RemoteDataController::kPendingKey, "{\"Keys\":[");
    rdc().GetCloudData();
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 5);
    EXPECT_TRUE(logs().Contains("journal of unsaved writes is unreadable")) << logs().All();
}

// A save cut short between two piece writes: the next start still finds a whole copy, and the
// journal supplies what that copy lacks.
TEST_F(MirrorTest, ASaveCutShortStillLoadsAWholeCopy) {
    // Thrown in place of a real process end, so that no code of the save after the failing write
    // gets to run.
    struct Killed {};
    struct Case {
        const char* name;
        size_t before, after;  // lengths of the saved text before and in the cut save
        const char* copyHolds;
    };
    // The write order makes both cuts harmless. A shorter save puts its whole text in the first
    // piece before emptying the others, so that piece alone is the new copy. A longer save writes
    // its later pieces before the first, so the first piece still holds the whole old copy.
    const Case cases[] = {
        {"shorter save, stale pieces not yet emptied", 2 * 63000, 900, "after"},
        {"longer save, first piece not yet replaced", 900, 2 * 63000, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        archive_ = FakeArchive();
        engine::PlayerPrefs::DeleteAll();
        Restart(AppChannel::WeChat_RSDK);
        rdc().GetCloudData();  // empty archive
        ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
        const std::string before(c.before, 'b'), after(c.after, 'a');
        PlayerPrefsExtension::SetString("big", before);
        rdc().SaveData(RemoteDataController::CopyInUse()->ToJson(), false);
        const std::string beforeText = RemoteDataController::CopyInUse()->ToJson();
        PlayerPrefsExtension::SetString("big", after);
        const std::string afterText = RemoteDataController::CopyInUse()->ToJson();
        // One piece write goes through, and the second ends the run.
        archive_.setsLeft = 1;
        FakeArchive* a = &archive_;
        // The process ends at the second piece write.
        RavloSdk::RegisterSdk(AppChannel::WeChat_RSDK, [a] {
            struct Dying : FakeSdk {
                FakeArchive* a;
                explicit Dying(FakeArchive* archive) : FakeSdk(*archive), a(archive) {}
                void CloudArchive_SetData(const std::string& k, int64_t v, const std::string& t) override {
                    // The plain fake would swallow this write and let SaveData finish, which would
                    // not resemble a killed process.
                    if (a->setsLeft == 0) throw Killed{};
                    FakeSdk::CloudArchive_SetData(k, v, t);
                }
            };
            return std::make_unique<Dying>(a);
        });
        // Drops the SDK instance in use, so that SaveData gets one from the factory just
        // registered.
        RavloSdk::SetInstanceNull();
        EXPECT_THROW(rdc().SaveData(afterText, false), Killed);
        // Lifts the limit for the next run; Restart clears the registered factories and puts the
        // plain fake back.
        archive_.setsLeft = -1;

        Restart(AppChannel::WeChat_RSDK);
        rdc().GetCloudData();
        ASSERT_NE(RemoteDataController::CopyInUse(), nullptr) << logs().All();
        // The archive may yield either text, but it must be one of them whole, never a mixture.
        EXPECT_EQ(rdc().RemoteContent, std::string(c.copyHolds) == "after" ? afterText : beforeText);
        EXPECT_TRUE(logs().Contains("pieces form a whole copy, which is used")) << logs().All();
        // In the second case the copy still holds 900 b's, so the 126,000 a's can only come from
        // what the device kept.
        EXPECT_EQ(PlayerPrefsExtension::GetString("big"), after) << "the newest write wins";
    }
}

// Records that reach the game through the cloud copy damaged: each falls back like a damaged
// local record, and the damaged text is kept on the device only, never mirrored.
TEST_F(MirrorTest, DamagedRecordsInTheCopyFallBackAndStayOnTheDevice) {
    CloudDataJson c;
    c.SetStringData("SettingsSave", "{\"PlayerName\":");
    c.SetStringData("saving", "[1,");
    // Valid JSON but an object where a list is expected, so damage covers the wrong shape as well
    // as cut-off text.
    c.SetStringData("PurchasesSave", "{\"a\":1}");
    archive_.items["DataKey0"] = c.ToJson();
    Tolvern::Saves::testing::WriteOlderFile("SettingsSave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{1});
        w.Write("jp");
        w.Write("Older");
        w.Write(0.5f);
        w.Write(true);
    });
    rdc().GetCloudData();
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
    // Only SettingsSave has an older file to fall back on; the other two records end at their
    // defaults.
    EXPECT_EQ(SettingsInFile().Load().PlayerName, "Older");  // the older form
    EXPECT_EQ(PlayerStatsInFile().Load().LevelCount, 1);     // the default
    EXPECT_TRUE(PurchasesInFile().Load().empty());           // the default
    const CloudDataJson& copy = *RemoteDataController::CopyInUse();
    // The recovered settings were saved again during Load, which replaced the damaged text in the
    // copy.
    EXPECT_NE(copy.GetStringData("SettingsSave", "").find("\"PlayerName\":\"Older\""), std::string::npos);
    for (const char* key : {"SettingsSave", "saving", "PurchasesSave"}) {
        std::string aside = std::string(key) + ".damaged";
        // The text set aside must equal the damaged original exactly.
        EXPECT_EQ(engine::PlayerPrefs::GetString(aside), c.GetStringData(key, "")) << key;
        EXPECT_FALSE(copy.HasKey(aside)) << key;
    }
    LoseFocus();
    EXPECT_EQ(archive_.items["DataKey0"].find(".damaged"), std::string::npos);
}

TEST_F(MirrorTest, StartUpDoesNotWaitForALoadThatIsNeverAskedFor) {
    archive_.items["DataKey0"] = CopyText({{"GemsSave", 1}});
    // The 10 s run from the start of the program, not from GetCloudData, so a player who never
    // logs in still gets past the loader.
    Frames(11.0f);  // no login, so no GetCloudData
    EXPECT_TRUE(RemoteDataController::IsRemoteDataSuccess);
    EXPECT_EQ(RemoteDataController::CopyInUse(), nullptr);
    EXPECT_TRUE(logs().Contains("no copy after 10 s")) << logs().All();
    // Written after the start settled on the local store, so it is remembered and laid over the
    // copy that arrives later.
    PlayerPrefsExtension::SetInt("MoneySave", 8);
    rdc().GetCloudData();  // a late login still brings the copy, with the writes made meanwhile
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 1);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("MoneySave"), 8);
}
