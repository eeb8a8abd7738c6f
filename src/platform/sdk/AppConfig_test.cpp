/*
 * Tests the configuration record, the channel names, the parser of delivery reports, the content
 * path and the touch adapter. The cases on AppConfigTest share the engine fixture with its
 * captured log and its data folder. Those that need another record point environment variables at
 * files they write; files and variables must be in place before the first read after an engine
 * reset, because a loaded record is kept until then. The parser and name cases need no engine and
 * run as plain tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/scene/TypeRegistry.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"
#include "engine/time/Engine.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/AssetDeliveryData.h"
#include "platform/sdk/PlayAssetDeliveryPaths.h"
#include "platform/sdk/WXTouchInputAdapter.h"
#include "support/EngineTest.h"

namespace {

using namespace Ravlo;
namespace fs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::string& value) : name_(name) {
        // Copied into a string before the change, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvGuard() {
        // A variable that was not set before is removed again, not left behind with an empty text;
        // the optional tells the two apart.
        if (previous_) setenv(name_, previous_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests here pass literals.
    const char* name_;
    std::optional<std::string> previous_;
};

class AppConfigTest : public engine::testing::EngineTest {
protected:
    // A data folder of its own holding only the record written by the test.
    fs::path DataCopy() {
        const fs::path folder = dataFolder().path() / "gamedata";
        // Makes the folders but no record, so a case that writes none sees a missing file.
        fs::create_directories(folder / "platform");
        return folder;
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next read.
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(AppConfigTest, TheShippedRecordIsAKovReleaseWithNoCredentials) {
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Kov);
    EXPECT_EQ(AppConfig::VERSION(), "1.0.0");
    EXPECT_EQ(AppConfig::BUILD_TYPE(), BuildType::Release);
    EXPECT_EQ(AppConfig::BUILD_DATE_TIME(), "230830");
    EXPECT_EQ(AppConfig::HUAWEI_RSDK_CHANNEL_ID(), -1);
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_VERSION(), 0);
    EXPECT_EQ(AppConfig::KUAISHOU_GE_VERSION(), 1);
    EXPECT_TRUE(AppConfig::KUAISHOU_GE_IS_ON());
    EXPECT_FALSE(AppConfig::WX_EAS_IS_ON());
    for (const std::string* secret :
         {&AppConfig::KUAISHOU_GE_ACCESS_TOKEN(), &AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN(),
          &AppConfig::BYTE_DANCE_GE_AES_KEY(), &AppConfig::HUAWEI_KUAIGAME_GE_ACCESS_TOKEN(),
          &AppConfig::BILIBILI_GE_ACCESS_TOKEN(), &AppConfig::WX_GE_ACCESS_TOKEN()})
        EXPECT_TRUE(secret->empty());
    // The values checked above equal the defaults of a new record, so they would also hold after a
    // failed read. The absence of errors is what shows that the shipped file was read.
    EXPECT_EQ(logs().OfType(engine::LogType::Error).size(), 0u);
}

TEST_F(AppConfigTest, AMissingOrUnreadableRecordIsOneNamedErrorAndANewRecordsDefaults) {
    const fs::path folder = DataCopy();
    EnvGuard data("TOLVERN_DATA", folder.string());
    // In order: no file at all, JSON cut off in the middle, an array in place of an object, a
    // channel name that does not exist, and a text where a whole number is wanted.
    const std::string cases[] = {"", "{\"CHANNEL\": \"Kov\",", "[1,2]", "{\"CHANNEL\": \"Nowhere\"}",
                                 "{\"HUAWEI_RSDK_CHANNEL_ID\": \"7\"}"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Drops the record of the previous round, which would otherwise answer the reads below.
        // The log is cleared after it so that only this round's lines are counted.
        engine::Engine::Reset();
        logs().Clear();
        if (text.empty()) fs::remove(folder / "platform" / "RavloEngineTool_AppConfig.json");
        else Write(folder / "platform" / "RavloEngineTool_AppConfig.json", text);
        EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Kov);
        EXPECT_EQ(AppConfig::HUAWEI_RSDK_CHANNEL_ID(), -1);
        EXPECT_EQ(AppConfig::VERSION(), "1.0.0");
        const auto errors = logs().OfType(engine::LogType::Error);
        // Three reads came before this and one error is expected: the defaults that replace a bad
        // record are kept, so the file is not tried again at each call. The assertion also guards
        // errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("RavloEngineTool_AppConfig: cannot read"), std::string::npos);
    }
}

TEST_F(AppConfigTest, FieldsComeFromTheRecordAndCredentialsOnlyFromTheSecretsFile) {
    const fs::path folder = DataCopy();
    EnvGuard data("TOLVERN_DATA", folder.string());
    // Mixes the accepted forms: the channel as a number, where 11 is LodGoogle, and the build type
    // as a name. The token and the unknown key must both be passed over.
    Write(folder / "platform" / "RavloEngineTool_AppConfig.json",
          R"({"CHANNEL": 11, "VERSION": "2.3.4", "BUILD_TYPE": "Beta", "WX_GE_VERSION": 3,
              "WX_GE_ACCESS_TOKEN": "shipped-token", "Unknown": 5})");
    const fs::path secrets = dataFolder().path().parent_path() / "sdk-secrets.json";
    // The CHANNEL here must have no effect, as this file may fill credentials only; the channel
    // stays LodGoogle.
    Write(secrets, R"({"BYTE_DANCE_GE_AES_KEY": "k3y-from-outside", "CHANNEL": "Test"})");
    EnvGuard secretFile("TOLVERN_SDK_SECRETS", secrets.string());
    // Both variables and both files are ready by now, so the next read loads the new record
    // together with its credentials.
    engine::Engine::Reset();
    logs().Clear();
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::LodGoogle);
    EXPECT_EQ(AppConfig::VERSION(), "2.3.4");
    EXPECT_EQ(AppConfig::BUILD_TYPE(), BuildType::Beta);
    EXPECT_EQ(AppConfig::WX_GE_VERSION(), 3);
    EXPECT_EQ(AppConfig::WX_GE_ACCESS_TOKEN(), "");  // a credential in the shipped record is not taken
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_AES_KEY(), "k3y-from-outside");
    EXPECT_TRUE(logs().Contains("WX_GE_ACCESS_TOKEN is a credential and is ignored here"));
    // The warning may name the field, but neither credential's value may reach the log, whether it
    // was ignored or taken.
    EXPECT_FALSE(logs().Contains("shipped-token"));
    EXPECT_FALSE(logs().Contains("k3y-from-outside"));
}

TEST_F(AppConfigTest, ATestRunsAsAnotherChannelUntilTheEngineResets) {
    // Changes the loaded record itself; the reset below drops that record, so the following read
    // gets the shipped Kov again.
    AppConfigAsset::SetChannelForTests(AppChannel::WeChat);
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::WeChat);
    engine::Engine::Reset();
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Kov);
}

TEST(AppChannelNames, LogLinesNameChannelsAndBuildTypes) {
    EXPECT_EQ(ToString(AppChannel::Kov), "Kov");
    EXPECT_EQ(ToString(AppChannel::IOS_Pemb_China), "IOS_Pemb_China");
    EXPECT_EQ(ToString(AppChannel::TikTok_RSDK), "TikTok_RSDK");
    // The last channel is 31, so 40 has no name and comes out as its number.
    EXPECT_EQ(ToString(static_cast<AppChannel>(40)), "40");
    EXPECT_EQ(ToString(BuildType::RC), "RC");
}

TEST(AssetDeliveryReports, ParseTheReportsOfTheDeliveryService) {
    struct Case {
        const char* text;
        const char* pack;
        const char* total;
        const char* done;
        const char* percent;
    };
    // Each row gives a report and its four expected texts. "pad_pad_boss" loses both prefixes,
    // "a;;b" loses its empty name, "a=b" is split from its key at the first "=" only, and the
    // repeated bytesDownloaded ends as 2.
    const Case cases[] = {
        {"{packName=pad_level1;pad_pad_boss, totalBytesToDownload=100, bytesDownloaded=40, transferProgressPercentage=40}",
         "level1;boss", "100", "40", "40"},
        {"packName = pad_a", "a", "", "", ""},
        {"packName=a;;b", "a;b", "", "", ""},
        {"packName=pad_", "", "", "", ""},
        {"packName=a=b", "a=b", "", "", ""},
        {"{=x, noequals, bytesDownloaded=1, bytesDownloaded=2, other=9}", "", "", "2", ""},
        {"", "", "", "", ""},
        {"  {  }  ", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AssetDeliveryData d = AssetDeliveryData::Parse(c.text);
        EXPECT_EQ(d.packName, c.pack);
        EXPECT_EQ(d.totalBytesToDownload, c.total);
        EXPECT_EQ(d.bytesDownloaded, c.done);
        EXPECT_EQ(d.transferProgressPercentage, c.percent);
        // The raw text must come back as it was given, with braces and outer blanks, although
        // parsing strips them.
        EXPECT_EQ(d.rawData, c.text);
    }
    EXPECT_EQ(AssetDeliveryData::ToGamePackName("  pad_x  "), "x");
    // The prefix counts only at the start of a name.
    EXPECT_EQ(AssetDeliveryData::ToGamePackName("xpad_"), "xpad_");
    // The blank name in the middle goes together with its separator, so no empty name is left
    // between "a" and "b".
    EXPECT_EQ(AssetDeliveryData::NormalizePackNameValue(" pad_a ; ;pad_pad_b"), "a;b");
}

TEST(AssetDeliveryReports, EachPackOfAReportGetsItsOwnCallback) {
    const std::string text =
        "{packName=pad_level1;pad_pad_boss, totalBytesToDownload=100, bytesDownloaded=40, transferProgressPercentage=40}";
    std::vector<AssetDeliveryData> seen;
    AssetDeliveryData::ParseEach(text, [&](const AssetDeliveryData& d) { seen.push_back(d); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].packName, "level1");
    EXPECT_EQ(seen[1].packName, "boss");
    for (const auto& d : seen) {
        // The figures describe the whole report, so each pack carries the full 100 and 40, not a
        // share of them.
        EXPECT_EQ(d.totalBytesToDownload, "100");
        EXPECT_EQ(d.bytesDownloaded, "40");
        EXPECT_EQ(d.transferProgressPercentage, "40");
        EXPECT_EQ(d.rawData, text);
    }
    seen.clear();
    // The name is empty once its prefix is stripped, yet the report still gets one callback, with
    // an empty pack name.
    AssetDeliveryData::ParseEach("packName=pad_", [&](const AssetDeliveryData& d) { seen.push_back(d); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].packName, "");
    AssetDeliveryData::ParseEach(text, nullptr);  // nothing to call: nothing happens
}

TEST_F(AppConfigTest, PackChannelsLoadContentFromTheUnpackedFolder) {
    AppConfigAsset::SetChannelForTests(AppChannel::LodGoogle);
    EXPECT_EQ(PlayAssetDeliveryPaths::RuntimePath(), engine::Application::persistentDataPath() + "/pad_assets/aa");
    // Changing the channel now must not move the path: it was worked out at the first call, under
    // LodGoogle, and stays for the run.
    AppConfigAsset::SetChannelForTests(AppChannel::Kov);
    EXPECT_EQ(PlayAssetDeliveryPaths::RuntimePath(), engine::Application::persistentDataPath() + "/pad_assets/aa")
        << "computed once for the run";
    // Clears the kept path and the test's channel together, so the next call works the path out
    // for the shipped Kov and gets the default.
    engine::Engine::Reset();
    EXPECT_EQ(PlayAssetDeliveryPaths::RuntimePath(), PlayAssetDeliveryPaths::GetAddressablesDefaultRuntimePath());
    EXPECT_EQ(PlayAssetDeliveryPaths::BuildPath(), PlayAssetDeliveryPaths::GetAddressablesDefaultBuildPath());
}

// An empty component: the test needs only its type and name, to see whether the adapter attaches
// it.
class WXTouchInputOverride : public engine::Behaviour {};

TEST_F(AppConfigTest, WeChatBuildsAttachTheTouchOverrideWhenThePlatformHasIt) {
    // The type registry lives for the process: start from a platform without the override and
    // leave it so, whatever ran before.
    engine::TypeRegistry::Of<WXTouchInputOverride>().factory = nullptr;
    // Clears the factory in a destructor, so it happens however the test body is left.
    struct Unregister {
        ~Unregister() { engine::TypeRegistry::Of<WXTouchInputOverride>().factory = nullptr; }
    } unregister;
    AppConfigAsset::SetChannelForTests(AppChannel::Kov);
    engine::GameObject::Create("kov")->AddComponent<WXTouchInputAdapter>();
    // On a channel outside WeChat the adapter must not even try, so neither the success line nor
    // the failure line may appear.
    EXPECT_FALSE(logs().Contains("WXTouchInputOverride"));

    AppConfigAsset::SetChannelForTests(AppChannel::WeChat_ASC);
    engine::GameObject::Create("a")->AddComponent<WXTouchInputAdapter>();
    engine::GameObject::Create("b")->AddComponent<WXTouchInputAdapter>();
    // One failure line for each of the two objects: the message is repeated, not held back after
    // the first.
    EXPECT_EQ(logs().Count("#ravlo sdk 创建：WXTouchInputOverride 失败"), 2);

    // From here on the type can be created, so the third object is expected to get the component
    // and the success line.
    engine::RegisterComponent<WXTouchInputOverride>();
    auto* go = engine::GameObject::Create("c");
    go->AddComponent<WXTouchInputAdapter>();
    EXPECT_TRUE(logs().Contains("#ravlo sdk 创建：WXTouchInputOverride 成功"));
    EXPECT_NE(go->GetComponent<WXTouchInputOverride>(), nullptr);
}

}  // namespace
