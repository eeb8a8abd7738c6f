// The remote-configuration stores, variables and facade, with the service answered in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/storage/Stream.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/remote/ATDebugPopUp.h"
#include "platform/remote/ATSessionHandler.h"
#include "platform/remote/ATSettingsSO.h"
#include "platform/remote/AutoTavr.h"
#include "platform/remote/EncryptionStream.h"
#include "platform/remote/AutoTavrNetwork.h"
#include "platform/remote/AutoTavrSave.h"
#include "platform/remote/AutoTavrVariables.h"
#include "platform/remote/CryptData.h"
#include "platform/remote/FloatAT.h"
#include "saves/SaveCipherConfig.h"
#include "support/EngineTest.h"
#include "support/RemoteConfigServer.h"

namespace {

using namespace AT;
using Tolvern::AutoTavr;

std::vector<uint8_t> FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RemoteConfigTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AutoTavr::ResetStatics();
    }
    void TearDown() override {
        AutoTavr::ResetStatics();
        EngineTest::TearDown();
    }
    // A later run of the game: the registry is gone, the store files stay.
    void NextRun() { AutoTavr::ResetStatics(); }
};

TEST_F(RemoteConfigTest, StoreKeepsNumbersAsDoublesSkipsOtherKindsAndIsScrambledOnDisk) {
    ATMap vars = {{"i", int64_t{3}}, {"f", 0.5}, {"b", true}, {"t", std::string("abc")},
                  {"null", std::monostate{}}, {"small", int32_t{-2}}};
    const std::vector<uint8_t> plain = CryptData::Serialize(vars, 1);
    EXPECT_EQ(plain[0], 1);
    EXPECT_EQ(plain[1], 5);  // five records: the null is skipped
    AutoTavrSave::SaveVars(vars);
    const auto onDisk = FileBytes(AutoTavrSave::PathOf(AutoTavrSave::kVarsFile));
    ASSERT_EQ(onDisk.size(), plain.size());
    const auto& key = Tolvern::Saves::SaveCipherConfig::XorKey();
    for (size_t p = 0; p < plain.size(); ++p) ASSERT_EQ(onDisk[p], plain[p] ^ key[p % key.size()]) << p;

    auto back = AutoTavrSave::LoadVars();
    ASSERT_TRUE(back);
    ATMap expected = {{"i", 3.0}, {"f", 0.5}, {"b", true}, {"t", std::string("abc")}, {"small", -2.0}};
    EXPECT_EQ(*back, expected);
}

TEST_F(RemoteConfigTest, StoreLayoutsAndDamagedFiles) {
    // The version mark, as written at every start of the SDK.
    const std::vector<uint8_t> version = {1, 1, 0, 0, 0, 3, 7, 'V', 'e', 'r', 's', 'i', 'o', 'n', 5, '1', '.', '2', '.', '1'};
    EXPECT_EQ(CryptData::Serialize({{"Version", std::string("1.2.1")}}, 1), version);
    EXPECT_EQ(CryptData::Serialize({}, 1), (std::vector<uint8_t>{1, 0, 0, 0, 0}));
    // Type 4 is read though never written; a key twice, a cut file, a negative count or a record
    // of an unknown type (whose body cannot be skipped) is no store.
    std::vector<uint8_t> intRecord = {1, 1, 0, 0, 0, 4, 1, 'n', 7, 0, 0, 0};
    EXPECT_EQ(*CryptData::Deserialize(intRecord), (ATMap{{"n", int32_t{7}}}));
    // An unknown type 9 before what would read as a boolean record "k" = true.
    std::vector<uint8_t> unknown = {1, 2, 0, 0, 0, 9, 2, 1, 'k', 1};
    EXPECT_FALSE(CryptData::Deserialize(unknown));
    std::vector<uint8_t> otherVersion = intRecord;
    otherVersion[0] = 2;
    EXPECT_FALSE(CryptData::Deserialize(otherVersion));
    // A store scrambled with another key reads as none.
    {
        const auto& key = Tolvern::Saves::SaveCipherConfig::XorKey();
        std::vector<uint8_t> bytes = version;
        for (size_t p = 0; p < bytes.size(); ++p) bytes[p] ^= static_cast<uint8_t>(key[p % key.size()] ^ 0x5a);
        std::ofstream(AutoTavrSave::PathOf(AutoTavrSave::kVersionFile), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_FALSE(AutoTavrSave::ExistVersion());
    }
    std::vector<uint8_t> twice = {1, 2, 0, 0, 0, 2, 1, 'k', 1, 2, 1, 'k', 0};
    EXPECT_FALSE(CryptData::Deserialize(twice));
    EXPECT_FALSE(CryptData::Deserialize(std::vector<uint8_t>(version.begin(), version.end() - 1)));
    EXPECT_FALSE(CryptData::Deserialize({1, 0xff, 0xff, 0xff, 0xff}));

    AutoTavrSave::Initialize();
    EXPECT_TRUE(AutoTavrSave::ExistVersion());
    const auto path = AutoTavrSave::PathOf(AutoTavrSave::kVersionFile);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    EXPECT_FALSE(AutoTavrSave::ExistVersion());
    AutoTavrSave::SaveFirstStart();
    AutoTavrSave::ClearSave();
    EXPECT_FALSE(AutoTavrSave::ExistFirstStart());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RemoteConfigTest, FloatVariableFollowsRepliesAndStartsFromTheStoredValueNextRun) {
    std::vector<float> seen;
    FloatAT height(0, "camera_height_multiplier", [&](float v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<float>{0});

    struct Case {
        ATValue value;
        std::vector<float> seenAfter;
    };
    const Case cases[] = {
        {0.5, {0, 0.5f}},
        {0.5, {0, 0.5f, 0.5f}},                // the same value again is announced again
        {int64_t{1}, {0, 0.5f, 0.5f, 1}},      // a whole number written without a fraction
        {std::string("2"), {0, 0.5f, 0.5f, 1}},  // another kind: ignored
        {true, {0, 0.5f, 0.5f, 1}},
        {0.25, {0, 0.5f, 0.5f, 1, 0.25f}},
    };
    for (const Case& c : cases) {
        AutoTavrVariables::UpdateValues({{"camera_height_multiplier", c.value}, {"other", 9.0}});
        EXPECT_EQ(seen, c.seenAfter);
    }
    EXPECT_FLOAT_EQ(height, 0.25f);
    EXPECT_FLOAT_EQ(height * 2.0f, 0.5f);
    EXPECT_EQ(height.ToString(), "0.25");

    // The store kept the last reply whole (the whole number as 1.0, the unregistered name too):
    NextRun();
    AutoTavrVariables::UpdateValues({{"camera_height_multiplier", int64_t{1}}, {"flag", true}});
    std::vector<float> next;
    FloatAT again(0, "camera_height_multiplier", [&](float v) { next.push_back(v); });
    EXPECT_EQ(next, std::vector<float>{1});
    FloatAT fromBool(0.25f, "flag");  // a stored boolean under a float's name: the default
    EXPECT_FLOAT_EQ(fromBool, 0.25f);
}

TEST_F(RemoteConfigTest, SilentSetDuplicateNamesAndHandlesThatGoAway) {
    std::vector<float> first, second;
    FloatAT a(1, "speed", [&](float v) { first.push_back(v); });
    a.SetValue(3.0f);  // silent
    EXPECT_FLOAT_EQ(a, 3);
    EXPECT_EQ(first, std::vector<float>{1});

    FloatAT dup(7, "speed", [&](float v) { second.push_back(v); });
    EXPECT_TRUE(logs().Contains("AT error!!! Variable is already registered: speed"));
    EXPECT_FALSE(dup.IsRegistered());
    EXPECT_FLOAT_EQ(dup, 7);
    AutoTavrVariables::UpdateValues({{"speed", 2.0}});
    EXPECT_EQ(first, (std::vector<float>{1, 2}));
    EXPECT_TRUE(second.empty());

    // The owner goes away: the variable keeps its name and value, its callback is dropped.
    {
        std::vector<float> gone;
        FloatAT scoped(0, "scoped", [&](float v) { gone.push_back(v); });
        FloatAT moved = std::move(scoped);
        AutoTavrVariables::UpdateValues({{"scoped", 4.0}});
        EXPECT_EQ(gone, (std::vector<float>{0, 4}));
    }
    AutoTavrVariables::UpdateValues({{"scoped", 5.0}});
    EXPECT_FLOAT_EQ(AutoTavr::GetFloat("scoped", 0), 5);
    FloatAT none;
    EXPECT_FLOAT_EQ(none, 0);
}

TEST_F(RemoteConfigTest, BoolVariableTakesOnlyBooleansAndComparesFalseWithoutAVariable) {
    std::vector<bool> seen;
    BoolAT flag(false, "new_shop", [&](bool v) { seen.push_back(v); });
    AutoTavrVariables::UpdateValues({{"new_shop", 1.0}});
    AutoTavrVariables::UpdateValues({{"new_shop", true}});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(flag == true);
    EXPECT_FALSE(flag != true);
    EXPECT_EQ(flag.ToString(), "True");
    BoolAT none;
    EXPECT_FALSE(none == true);
    EXPECT_FALSE(none != true);
    EXPECT_FALSE(none == false);
    EXPECT_THROW(BoolAT::ConvertToBool(ATValue{1.0}), std::exception);
    try {
        FloatAT::ConvertToFloat(ATValue{true});
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "InvalidType: System.Boolean");
    }
}

TEST_F(RemoteConfigTest, EventsCarryTheBaseParametersThenTheirOwnPairsInOrder) {
    AutoTavr::LevelWin(4);
    AutoTavr::AdRevenuePaid(0.25, 4);
    AutoTavr::ReportEvent(ATMap{{"event_id", std::string("custom")}, {"x", int32_t{1}}});
    AutoTavr::ReportEvent(ATMap{{"x", int32_t{1}}, {"device", std::string("mine")}});  // base key: refused
    EXPECT_TRUE(logs().Contains("An item with the same key has already been added. Key: device"));

    const auto& queue = AutoTavrNetwork::Queue();
    ASSERT_EQ(queue.size(), 3u);
    auto keys = [](const ATMap& m) {
        std::vector<std::string> k;
        for (const auto& p : m) k.push_back(p.first);
        return k;
    };
    const std::vector<std::string> base = {"app", "version", "source", "platform", "device_id", "device",
                                           "sdk_version", "hash", "time", "group"};
    auto withBase = [&](std::vector<std::string> own) {
        std::vector<std::string> all = base;
        all.insert(all.end(), own.begin(), own.end());
        return all;
    };
    // Frames are counted around levels (the settings switch it on): a level end carries them.
    EXPECT_EQ(keys(queue[0]), withBase({"event_id", "event_level", "frames_count", "frames_time"}));
    EXPECT_EQ(keys(queue[1]), withBase({"event_id", "event_value", "event_level"}));
    EXPECT_EQ(std::get<double>(*Find(queue[1], "event_value")), 0.25);
    EXPECT_EQ(keys(queue[2]), withBase({"event_id", "x"}));
    EXPECT_NE(std::get<std::string>(*Find(queue[0], "hash")), std::get<std::string>(*Find(queue[1], "hash")));
    EXPECT_EQ(std::get<std::string>(*Find(queue[0], "hash")).size(), 36u);
}

}  // namespace

namespace {

using namespace AT;
using Tolvern::AutoTavr;

TEST_F(RemoteConfigTest, ScramblingFollowsTheFilePositionWhereverReadingStarts) {
    const std::vector<uint8_t> plain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    engine::MemoryStream sink;
    {
        EncryptionStream out(sink, CryptData::_vector());
        std::vector<uint8_t> copy = plain;
        out.Write(copy.data(), 0, static_cast<int>(copy.size()));
    }
    engine::MemoryStream in(sink.ToArray());
    EncryptionStream reader(in, CryptData::_vector());
    for (int64_t from : {int64_t{0}, int64_t{5}, int64_t{9}}) {
        reader.Seek(from, engine::SeekOrigin::Begin);  // Seek moves the key with it
        EXPECT_EQ(reader.KeyOffset(), from);
        std::vector<uint8_t> got(plain.size() - static_cast<size_t>(from));
        EXPECT_EQ(reader.Read(got.data(), 0, static_cast<int>(got.size())), static_cast<int>(got.size()));
        EXPECT_EQ(got, std::vector<uint8_t>(plain.begin() + from, plain.end())) << from;
    }
    // Scrambling twice from position 0 gives the plain bytes back.
    engine::MemoryStream twice;
    EncryptionStream again(twice, CryptData::_vector());
    std::vector<uint8_t> scrambled = sink.ToArray();
    again.Write(scrambled.data(), 0, static_cast<int>(scrambled.size()));
    EXPECT_EQ(twice.ToArray(), plain);
}

TEST_F(RemoteConfigTest, SessionPingsFollowGameTimeEventsAndPauses) {
    AutoTavrSave::SaveFirstStart();
    ATSettingsSO::SetSessionTimeout(30);
    AutoTavr::Initialize();
    auto pings = [] {
        int n = 0;
        for (const auto& id : AutoTavr::ReportedEvents()) n += id == "ping";
        return n;
    };
    StepFrames(20 * 60);
    EXPECT_EQ(pings(), 0);
    AutoTavr::LevelStarted(1);  // at second 20: the next ping moves to second 50
    StepFrames(29 * 60);
    EXPECT_EQ(pings(), 0);
    StepFrames(2 * 60);
    EXPECT_EQ(pings(), 1);
    AutoTavr::AdRevenuePaid(0.1, 1);  // does not restart the timer
    StepFrames(29 * 60 + 30);
    EXPECT_EQ(pings(), 2);
    SetTimeScale(0);  // game time stands: no ping
    StepFrames(60 * 60);
    EXPECT_EQ(pings(), 2);
    SetTimeScale(1);

    ATSessionHandler& session = ATSessionHandler::Instance();
    session.OnApplicationPause(false);  // already running: nothing
    session.OnApplicationPause(true);
    session.OnApplicationPause(true);  // the same state again: nothing
    session.OnApplicationPause(false);
    EXPECT_EQ(pings(), 4);
}

TEST_F(RemoteConfigTest, FramesOfALevelGoWithItsEnd) {
    AutoTavrSave::SaveFirstStart();
    AutoTavr::Initialize();
    AutoTavr::LevelStarted(1);
    StepFrames(3600, 61.9 / 3600);
    AutoTavr::LevelWin(1);
    const ATMap& win = AutoTavrNetwork::Queue().back();
    EXPECT_EQ(std::get<int32_t>(*Find(win, "frames_count")), 3600);
    EXPECT_EQ(std::get<int32_t>(*Find(win, "frames_time")), 61);
    StepFrames(10);  // stopped and reset: a loss right after counts nothing
    AutoTavr::LevelLose(1);
    EXPECT_EQ(std::get<int32_t>(*Find(AutoTavrNetwork::Queue().back(), "frames_count")), 0);
}

TEST_F(RemoteConfigTest, DebugOverlayShowsNewestFirstKeepsABoundedLogAndToggles) {
    engine::testing::RemoteConfigServer server;
    ATSettingsSO::SetURL(server.Url());
    ATSettingsSO::SetApiToken("overlay-secret");
    ATSettingsSO::SetDebugMode(true);
    AutoTavr::Initialize();
    ASSERT_TRUE(ATDebugPopUp::Exists());
    SettleHttp();
    engine::HttpClient::Shutdown();
    EXPECT_EQ(ATDebugPopUp::EntryCount(), 3u);  // "Debug", the request's body, the reply's
    EXPECT_EQ(ATDebugPopUp::Message().rfind("[Receive]\n[", 0), 0u);
    EXPECT_TRUE(logs().Contains("OnSendData: \n"));
    EXPECT_TRUE(logs().Contains("OnReceiveData: \n"));
    EXPECT_EQ(server.received()[0].authorization, "Bearer overlay-secret");
    EXPECT_EQ(ATDebugPopUp::Message().find("overlay-secret"), std::string::npos);  // a header only
    EXPECT_FALSE(logs().Contains("overlay-secret"));
    EXPECT_NE(ATDebugPopUp::Message().find("\"debug\": true"), std::string::npos);
    EXPECT_EQ(ATDebugPopUp::TextField()->text(), ATDebugPopUp::Message());
    ATDebugPopUp::DrawText("older", "[A]");
    ATDebugPopUp::DrawText("newer", "[B]");
    EXPECT_LT(ATDebugPopUp::Message().find("newer"), ATDebugPopUp::Message().find("older"));
    for (int i = 0; i < 500; ++i) ATDebugPopUp::DrawText("line " + std::to_string(i), "[Send]");
    EXPECT_EQ(ATDebugPopUp::EntryCount(), ATDebugPopUp::kMaxEntries);
    EXPECT_EQ(ATDebugPopUp::Message().find("older"), std::string::npos);

    auto* button = engine::GameObject::Find("OpenButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(ATDebugPopUp::DebugField()->activeSelf());
    button->Press();
    EXPECT_TRUE(ATDebugPopUp::DebugField()->activeSelf());
    StepFrame();  // the text's height follows its lines
    auto* rect = ATDebugPopUp::TextField()->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, ATDebugPopUp::TextField()->preferredHeight());
    button->Press();
    EXPECT_FALSE(ATDebugPopUp::DebugField()->activeSelf());
    EXPECT_FALSE(ATDebugPopUp::IsOpened());
}

}  // namespace
