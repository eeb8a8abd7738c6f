/*
 * Runs GameSettings through loading, region lookup, setters, destruction and the data file, and
 * checks the teammates' damage divisor on its own. The fixture creates the component, answers
 * region requests from a loopback server, and records locale changes and raised events. Most
 * settings cases save a record, pass it to Initialize and then compare the statics, the record and
 * the recordings. Settle lets a pending region answer through, so what is checked before it is the
 * state without that answer.
 */
#include "core/GameSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "characters/PlayerWinRank.h"
#include "core/Colors/FlagHolder.h"
#include "core/Region/TavrinRegion.h"
#include "engine/audio/AudioListener.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/File.h"
#include "engine/tasks/MainThread.h"
#include "engine/ui/Sprite.h"
#include "saves/Save.h"
#include "saves/SettingsData.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"
#include "ui/localisation/FontLocalization.h"

namespace {

using namespace Tolvern;
using Saves::Save;
using Saves::SettingsData;

class GameSettingsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Initialize looks codes and sprites up in the flag table, so it has to be loaded first.
        FlagHolder::LoadDefault();
        // Set before the locale listener is added, so it cannot show up in `locales`.
        FontLocalization::SetLocalizationOnly(Locale::en);
        auto* go = engine::GameObject::Create("Settings");
        settings = go->AddComponent<GameSettings>();
        // The handler reads geoAnswer when a request comes in, so a test can still change the
        // answer after SetUp.
        geo.server().Post("/json.gp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(geoAnswer, "application/json");
        });
        geo.Start();
        TavrinGeo::TavrinRegion::SetUrl(geo.Url("/json.gp?"));
        FontLocalization::OnLocaleChanged.Add([this](Locale l) { locales.push_back(l); });
        // These two listeners are static state: a test that calls ResetStatics itself stops
        // filling `order`.
        GameSettings::OnNameChanged.Add([this] { order.push_back("name"); });
        GameSettings::OnflagChanged.Add([this] { order.push_back("flag"); });
    }
    void TearDown() override {
        // The client stops first, ahead of the lookup address and the settings that a pending
        // answer would use.
        engine::HttpClient::Shutdown();
        TavrinGeo::TavrinRegion::ResetUrl();
        // This and the locale Clear below drop listeners that captured the fixture, which would
        // otherwise be called after it is gone.
        GameSettings::ResetStatics();
        FontLocalization::OnLocaleChanged.Clear();
        engine::AudioListener::volume = 1;
        EngineTest::TearDown();
    }
    void Settle() { SettleHttp(); }

    GameSettings* settings = nullptr;
    engine::testing::LoopbackHttpServer geo;
    std::string geoAnswer = R"({"geoplugin_countryCode":"JP"})";
    std::vector<Locale> locales;
    std::vector<std::string> order;
};

TEST_F(GameSettingsTest, FirstStartSavesDefaultsThenTakesTheDetectedCountry) {
    ASSERT_FALSE(Save::Settings.IsSaveExist());
    settings->Initialize(Save::Settings.Load());
    // One raise each, in the order Initialize makes them. The scene events are not involved here.
    EXPECT_EQ(order, (std::vector<std::string>{"name", "flag"}));
    ASSERT_TRUE(Save::Settings.IsSaveExist());
    SettingsData saved = Save::Settings.Load();
    // The region has been asked for but its answer is not handled yet, so the record still holds
    // the default.
    EXPECT_EQ(saved.CountryCode(), "default");
    EXPECT_EQ(saved.PlayerName, "Player");
    EXPECT_EQ(saved.Volume, 1);
    EXPECT_TRUE(saved.EnableVibration);
    // The locale was English already, yet the switch at the end of Initialize is heard once.
    EXPECT_EQ(locales, std::vector<Locale>{Locale::en});
    EXPECT_EQ(GameSettings::FlagSprite(), FlagHolder::GetFlagSprite("default"));

    Settle();  // the geo-IP answer "JP" arrives
    // The answer is in upper case; SetCountryCode stores it in lower case.
    EXPECT_EQ(GameSettings::CountryCode(), "jp");
    EXPECT_EQ(Save::Settings.Load().CountryCode(), "jp");
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::ja);
    EXPECT_EQ(GameSettings::FlagSprite(), FlagHolder::GetFlagSprite("jp"));
}

TEST_F(GameSettingsTest, AnAnswerWithoutACodeLeavesTheSettings) {
    geoAnswer = R"({"geoplugin_status":404})";
    settings->Initialize(Save::Settings.Load());
    // Drops the two raises from Initialize, so anything found later must come from the answer.
    order.clear();
    Settle();
    EXPECT_EQ(GameSettings::CountryCode(), "default");
    EXPECT_TRUE(order.empty());
}

TEST_F(GameSettingsTest, AKnownCountryAsksNoOneAndPicksItsLanguage) {
    // Volume 0 and vibration off differ from the first-start values 1 and true, so the checks
    // below prove that they come from the record.
    Save::Settings.Save(SettingsData("kr", "Mina", 0, false));
    settings->Initialize(Save::Settings.Load());
    // The region is looked up only for "default", so a saved "kr" starts no request.
    EXPECT_EQ(engine::HttpClient::InFlight(), 0);
    EXPECT_EQ(GameSettings::Name(), "Mina");
    EXPECT_EQ(GameSettings::Volume(), 0);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    EXPECT_FALSE(GameSettings::IsVibrationEnable());
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::ko);
}

TEST_F(GameSettingsTest, ASavedCodeTheGameCannotKnowLoadsAsTheDefaultWithALine) {
    // An answer without a code keeps the rows that fall back to "default" from being changed by
    // the lookup.
    geoAnswer = R"({"geoplugin_status":404})";
    struct Case {
        const char* saved;
        const char* loaded;
    };
    // Two ASCII letters pass and keep their case on loading, so "CH" stays "CH". The empty,
    // three-character, path-like and non-ASCII codes fall back.
    const Case cases[] = {
        {"de", "de"}, {"ja", "ja"}, {"CH", "CH"},           {"default", "default"},
        {"", "default"}, {"xx1", "default"}, {"../jp", "default"}, {"\xE6\x97\xA5\xE6\x9C\xAC", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The same component is initialized again for each row, so the statics and forwarders of
        // the row before are cleared first.
        GameSettings::ResetStatics();
        logs().Clear();
        Save::Settings.Save(SettingsData(c.saved, "P", 1, true));
        settings->Initialize(Save::Settings.Load());
        EXPECT_EQ(GameSettings::CountryCode(), c.loaded);
        // A saved "default" loads as itself, so that row must not log the warning.
        const bool replaced = std::string(c.loaded) != c.saved;
        EXPECT_EQ(logs().Contains("is not known; the default is used"), replaced);
        if (replaced) {
            EXPECT_EQ(FontLocalization::CurrentLocale, Locale::en);
        }
    }
    Settle();
}

TEST_F(GameSettingsTest, CountryCodeIsComparedBeforeLowerCasing) {
    Save::Settings.Save(SettingsData("us", "P", 1, true));
    settings->Initialize(Save::Settings.Load());
    order.clear();
    locales.clear();
    struct Step {
        const char* code;
        bool changes;
        const char* stored;
        Locale locale;
    };
    // The start is "us". "JP" differs and is stored as "jp"; "jp" then matches and does nothing;
    // "JP" differs from the stored "jp" and does the work again.
    const Step steps[] = {
        {"JP", true, "jp", Locale::ja}, {"jp", false, "jp", Locale::ja}, {"JP", true, "jp", Locale::ja},
        {"KO", true, "ko", Locale::ko}, {"CN", true, "cn", Locale::en},  {"ja", true, "ja", Locale::ja},
    };
    for (const Step& s : steps) {
        size_t before = order.size();
        GameSettings::SetCountryCode(s.code, true);
        // A change of country raises the flag event alone, so `order` grows by exactly one.
        EXPECT_EQ(order.size() - before, s.changes ? 1u : 0u) << s.code;
        EXPECT_EQ(GameSettings::CountryCode(), s.stored) << s.code;
        EXPECT_EQ(Save::Settings.Load().CountryCode(), s.stored) << s.code;
        EXPECT_EQ(FontLocalization::CurrentLocale, s.locale) << s.code;
    }
    // The language follows the code exactly: only lower-case codes are recognised.
    GameSettings::Localization("JP");
    // A direct call skips the lower-casing in SetCountryCode, so "JP" falls back to English.
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::en);
}

TEST_F(GameSettingsTest, SettersSaveOnlyWhenAsked) {
    Save::Settings.Save(SettingsData("us", "P", 1, true));
    settings->Initialize(Save::Settings.Load());
    order.clear();
    GameSettings::SetName("Kit", false);
    EXPECT_EQ(order, std::vector<std::string>{"name"});  // raised without saving
    EXPECT_EQ(Save::Settings.Load().PlayerName, "P");
    GameSettings::SetVolume(0, false);
    // The listener's volume changes at once, although nothing has been saved.
    EXPECT_EQ(engine::AudioListener::volume, 0);
    GameSettings::EnableVibration(false, true);  // saves everything known so far
    SettingsData saved = Save::Settings.Load();
    EXPECT_EQ(saved.PlayerName, "Kit");
    EXPECT_EQ(saved.Volume, 0);
    EXPECT_FALSE(saved.EnableVibration);
}

TEST_F(GameSettingsTest, SceneEventsFollowTheStaticOnesWhileTheComponentLives) {
    int flags = 0, names = 0;
    settings->_onFlagChanged.AddListener([&] { flags++; });
    settings->_onNameChanged.AddListener([&] { names++; });
    Save::Settings.Save(SettingsData("us", "P", 1, true));
    settings->Initialize(Save::Settings.Load());
    // The first raise of each comes from Initialize itself, which adds the forwarders before
    // raising.
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(names, 1);
    GameSettings::SetName("Q", false);
    EXPECT_EQ(names, 2);
    engine::Object::Destroy(settings->gameObject());
    // The frame step lets the destruction finish before the next raise.
    StepFrame();
    GameSettings::SetName("R", false);  // nobody left to tell, nothing breaks
    EXPECT_EQ(names, 2);
}

TEST_F(GameSettingsTest, EditorValuesArePublishedWhenCreated) {
    // The component from SetUp may have published its values already; the reset brings the
    // constructor defaults back.
    GameSettings::ResetStatics();
    auto* go = engine::GameObject::Create("Settings2");
    // An inactive object holds Awake back, which leaves time to edit the values before they are
    // published.
    go->SetActive(false);
    auto* s = go->AddComponent<GameSettings>();
    s->_difficulty.BotTargetError = 7;
    s->_difficulty.AimAssist = false;
    EXPECT_EQ(GameSettings::Difficulty().BotTargetError, 3);  // constructor defaults until then
    go->SetActive(true);
    EXPECT_EQ(GameSettings::Difficulty().BotTargetError, 7);
    EXPECT_FALSE(GameSettings::Difficulty().AimAssist);
}

TEST_F(GameSettingsTest, EditorValuesComeFromTheDataFile) {
    // The constructor value is 1.1 as well, so it is changed first to show that the file really
    // sets it.
    settings->_damageReduction._minFactor = 0;
    settings->ReadEditorValues();
    EXPECT_FLOAT_EQ(settings->_damageReduction._minFactor, 1.1f);
    EXPECT_EQ(settings->_difficulty.SniperRifleAimError, 8);

    const std::string path = dataFolder().path().string() + "/difficulty.json";
    struct Case {
        const char* text;
        float botTargetError;
        bool logged;
    };
    // A wrong type and broken JSON both log, and BotTargetError keeps its 3 because the component
    // is assigned only after a full parse.
    const Case cases[] = {
        {R"({"_difficulty": {"BotTargetError": 1.5}})", 1.5f, false},  // the rest keeps its values
        {R"({"_difficulty": {"BotTargetError": "far"}})", 3, true},
        {"{not json", 3, true},
    };
    for (const Case& c : cases) {
        // Each row starts from the constructor values, so the 1.5 of the first row cannot carry
        // over.
        settings->_difficulty = GameSettings::DifficultySettings{};
        engine::File::WriteAllText(path, c.text);
        logs().Clear();
        settings->ReadEditorValues(path);
        EXPECT_EQ(settings->_difficulty.BotTargetError, c.botTargetError) << c.text;
        EXPECT_TRUE(settings->_difficulty.AimAssist) << c.text;
        EXPECT_EQ(logs().Contains("GameSettings: cannot read"), c.logged) << c.text;
    }
    settings->ReadEditorValues(path + ".missing");
    EXPECT_TRUE(logs().Contains("GameSettings: cannot read"));
}

TEST(TeammatesDamageReduction, FromThreeAtRankOneDownToMinimum) {
    PlayerWinRank rank;
    GameSettings::TeammatesDamageReduction reduction;
    reduction._playerWinRank = &rank;
    // Rank 26 gives t = 25 / 100 and 3 - 1.9 * 0.25 = 2.525. Rank 101 just reaches 1.1, and rank
    // 500 shows the clamp.
    const std::pair<int, float> table[] = {{1, 3.0f}, {51, 2.05f}, {101, 1.1f}, {500, 1.1f}, {26, 2.525f}};
    for (auto [winRank, expected] : table) {
        rank.SetWinRank(winRank);
        EXPECT_NEAR(reduction.Reduction(), expected, 1e-5f) << winRank;
    }
}

// Not wired to a win rank: rank 1's factor, with one error line however often it is read.
TEST(TeammatesDamageReduction, WithoutAWinRankReadsRankOneAndSaysSoOnce) {
    engine::testing::LogCapture logs;
    GameSettings::TeammatesDamageReduction reduction;
    EXPECT_FLOAT_EQ(reduction.Reduction(), 3.0f);
    // The second read finds the flag set and skips the log line.
    EXPECT_FLOAT_EQ(reduction.Reduction(), 3.0f);
    EXPECT_EQ(logs.Count("has no PlayerWinRank"), 1);
}

}  // namespace
