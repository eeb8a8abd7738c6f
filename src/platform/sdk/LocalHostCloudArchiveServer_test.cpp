/*
 * Tests the on-device archive both directly and through the RavloSdk facade. They cover item order
 * and reloading, the single instance across scene loads, odd start intervals and unreadable stored
 * text, and the choice of archive by channel. The direct tests call StartServer themselves, while
 * the facade tests leave starting the server to the facade.
 */
#include "platform/sdk/LocalHostCloudArchiveServer.h"

#include <gtest/gtest.h>

#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/RavloSdk.h"
#include "support/EngineTest.h"

using namespace Ravlo;

// Shared fixture: the engine test environment plus a helper that reads the archive's keys and
// versions.
class LocalArchiveTest : public engine::testing::EngineTest {
protected:
    // The facade instance and the channel are set through static calls, so they are put back here
    // to keep one test's choice from reaching the next.
    void TearDown() override {
        RavloSdk::SetInstanceNull();
        AppConfigAsset::SetChannelForTests(AppChannel::Kov);
        EngineTest::TearDown();
    }
    // Returning a filled list relies on GetKeys calling back before it returns; a delayed answer
    // would write to a local that is already gone.
    static std::vector<std::pair<std::string, int64_t>> Keys() {
        std::vector<std::pair<std::string, int64_t>> out;
        LocalHostCloudArchiveServer::Instance().GetKeys(
            [&](const CloudArchiveGetKeysResult& r) {
                for (auto& k : r.KeyVersion) out.emplace_back(k.key, k.version);
            },
            nullptr);
        return out;
    }
};

// Replacing "a" must change its version from 1 to 3 without moving it behind "b", and that order
// must also survive the trip through the stored text.
TEST_F(LocalArchiveTest, ItemsKeepTheirPlaceAndSurviveARestart) {
    auto& s = LocalHostCloudArchiveServer::Instance();
    s.StartServer(30);
    EXPECT_TRUE(Keys().empty());
    s.SetData("a", 1, "x");
    s.SetData("b", 2, "y");
    s.SetData("a", 3, "z");  // keeps its place
    EXPECT_EQ(Keys(), (std::vector<std::pair<std::string, int64_t>>{{"a", 3}, {"b", 2}}));

    LocalHostCloudArchiveServer::DestroyInstance();
    engine::PlayerPrefs::Close();
    // The new component begins with an empty Cloud, so the keys checked next can only come from
    // what StartServer reads back.
    LocalHostCloudArchiveServer::Instance().StartServer(30);
    EXPECT_EQ(Keys(), (std::vector<std::pair<std::string, int64_t>>{{"a", 3}, {"b", 2}}));
    CloudArchiveGetDateResult got;
    LocalHostCloudArchiveServer::Instance().GetData(
        "a", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    EXPECT_EQ(got.Content, "z");
    // A key that was never written still answers through success, and got is overwritten with the
    // default item rather than keeping "z".
    LocalHostCloudArchiveServer::Instance().GetData(
        "none", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    EXPECT_EQ(got.Key, "none");
    EXPECT_EQ(got.Version, 0);
    EXPECT_EQ(got.Content, "");
}

// The same address before and after a scene load shows that the object was kept, not destroyed and
// made again.
TEST_F(LocalArchiveTest, OneInstanceOnAnObjectKeptAcrossSceneLoads) {
    LoadScene([](engine::Scene) {});
    auto* first = &LocalHostCloudArchiveServer::Instance();
    EXPECT_EQ(&LocalHostCloudArchiveServer::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "本地云存档模拟");
    LoadScene([](engine::Scene) {});
    // Stepping a frame lets the scene change settle before the objects are counted.
    StepFrame();
    EXPECT_EQ(engine::FindObjectsOfType<LocalHostCloudArchiveServer>().size(), 1u);
    EXPECT_EQ(&LocalHostCloudArchiveServer::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(LocalArchiveTest, FacadeStartsAFreshServerWhenTheOldOneIsGone) {
    // Destroying the object must not leave the facade writing through an archive that never
    // read what is stored: that write would replace every stored item.
    AppConfigAsset::SetChannelForTests(AppChannel::Kov);
    RavloSdk::Instance()->CloudArchive_SetData("ShellKey", 1, "kept");
    LocalHostCloudArchiveServer::DestroyInstance();
    // Had this write gone to an unstarted server, its Cloud would hold DataKey0 alone and the save
    // would drop ShellKey.
    RavloSdk::Instance()->CloudArchive_SetData("DataKey0", 1, "piece");
    EXPECT_EQ(Keys(), (std::vector<std::pair<std::string, int64_t>>{{"ShellKey", 1}, {"DataKey0", 1}}));
}

TEST_F(LocalArchiveTest, StartIntervalAndUnreadableStore) {
    struct Case {
        int arg;
        float interval;
    };
    // Values below 1 fall back to 5 seconds; 30 passes through unchanged.
    for (Case c : {Case{0, 5.0f}, Case{-3, 5.0f}, Case{30, 30.0f}}) {
        LocalHostCloudArchiveServer::Instance().StartServer(c.arg);
        EXPECT_EQ(LocalHostCloudArchiveServer::Instance().AutoSyncTime, c.interval) << c.arg;
    }
    // In order: no items, a parse error, a root that is not an object, blank text, a version
    // outside the int64_t range, and an item that is not an object. Each must load as an empty
    // archive without throwing.
    for (const char* stored :
         {"{}", "{broken", "[]", "   ", R"({"k":{"Key":"k","Version":1e300,"Content":""}})", R"({"k":7})"}) {
        engine::PlayerPrefs::SetString(
            LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, stored);
        LocalHostCloudArchiveServer::Instance().StartServer(30);
        EXPECT_TRUE(Keys().empty()) << stored;
    }
}

TEST_F(LocalArchiveTest, FacadeRoutesByChannel) {
    AppConfigAsset::SetChannelForTests(AppChannel::Kov);  // no archive of its own: kept on the device
    EXPECT_TRUE(RavloSdk::UseLocalHostCloudArchiveServer());
    bool initialised = false;
    RavloSdk::Instance()->CloudArchive_Initialize([&] { initialised = true; }, nullptr);
    EXPECT_TRUE(initialised);
    RavloSdk::Instance()->CloudArchive_SetData("DataKey0", 1, "piece");
    // Looks at the raw stored text, which pins the field order and the integer form of Version
    // that later loads depend on.
    EXPECT_NE(engine::PlayerPrefs::GetString(
                  LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY)
                  .find(R"("DataKey0":{"Key":"DataKey0","Version":1,"Content":"piece"})"),
              std::string::npos);

    RavloSdk::SetInstanceNull();
    AppConfigAsset::SetChannelForTests(AppChannel::Huawei_RSDK);  // has one, but no adapter here: refusals
    EXPECT_FALSE(RavloSdk::UseLocalHostCloudArchiveServer());
    std::string failure;
    // The success callback is null here, so the refusal has to arrive through the failure
    // callback, and before the call returns.
    RavloSdk::Instance()->CloudArchive_GetKeys(nullptr, [&](const std::string& e) { failure = e; });
    EXPECT_EQ(failure, "no support");
}
