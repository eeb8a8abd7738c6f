/*
 * Tests the consent module from its settings file and stored keys through to the views. The
 * fixture gives each test a private data folder and no manager, so a test writes its settings
 * first and then calls Instance(), which reads them once. Changing settings or stored keys within
 * a test takes a ResetStatics() before the manager sees them. The probe is run against a local
 * HTTP server, and the views are built from bare scene objects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "platform/consent/ConsentViews.h"
#include "platform/consent/UserConsentManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace {

// The data folder points at a copy holding only the consent settings written by the test.
class UserConsentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UserConsentManager::ResetStatics();
        // Remembered as an optional, so that a variable that was not set can be told from one that
        // was set to an empty text.
        if (const char* old = std::getenv("TOLVERN_DATA")) old_ = old;
        folder_ = std::filesystem::path(engine::Application::persistentDataPath()) / "data";
        std::filesystem::create_directories(folder_ / "platform");
        // The settings file does not exist yet: until WriteSettings runs, Load finds nothing.
        setenv("TOLVERN_DATA", folder_.c_str(), 1);
    }
    void TearDown() override {
        // The manager is static and would otherwise carry this test's settings and answers into
        // the next one.
        UserConsentManager::ResetStatics();
        if (old_) setenv("TOLVERN_DATA", old_->c_str(), 1);
        else unsetenv("TOLVERN_DATA");
        EngineTest::TearDown();
    }
    // Writes just the members the tests vary; the links, names and logos are absent and keep their
    // defaults.
    void WriteSettings(bool enabled, bool ignoreDate, engine::DateTime date, std::string probe = "") {
        nlohmann::json j = {{"isCmpEnabled", enabled}, {"ignoreCMPDate", ignoreDate}, {"cmpDay", date.Day()},
                            {"cmpMonth", date.Month()},  {"cmpYear", date.Year()},      {"probeUrl", probe}};
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before Instance() reads it.
        std::ofstream(folder_ / "platform" / "UserConsentSettings.json") << j.dump();
    }
    std::filesystem::path folder_;
    std::optional<std::string> old_;
};

// Each row builds a fresh manager and checks both the button and whether the "cmpwas" key survived
// the constructor.
TEST_F(UserConsentTest, ButtonFollowsThePlatformSwitchItsDateAndAnEarlierShowing) {
    const engine::DateTime today = engine::DateTime::Today();
    struct Case {
        const char* name;
        bool enabled, ignoreDate;
        engine::DateTime date;
        bool cmpWasStored;
        bool button;
        bool cmpWasKept;
    };
    // The rows with a date ahead depend on isDebugBuild being off, because a development build
    // ignores the date and would show the button.
    const Case cases[] = {
        {"off, shown before: the mark is deleted", false, false, today.AddDays(-1), true, false, false},
        {"on from today's midnight", true, false, today, false, true, false},
        {"on, date ahead", true, false, today.AddDays(1), false, false, false},
        // Before the date the platform counts as off, so an earlier showing is forgotten too.
        {"on, date ahead, shown before", true, false, today.AddDays(1), true, false, false},
        {"on, shown before", true, false, today.AddDays(-3), true, true, true},
        {"on, date ignored", true, true, today.AddDays(30), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserConsentManager::ResetStatics();
        // The end of the loop body stores "cmpwas" again. Without this wipe the second row would
        // start with the key, keep it because the platform is on, and fail its expected false.
        engine::PlayerPrefs::DeleteAll();
        if (c.cmpWasStored) engine::PlayerPrefs::SetInt("cmpwas", 1);
        WriteSettings(c.enabled, c.ignoreDate, c.date);
        UserConsentManager& manager = UserConsentManager::Instance();
        EXPECT_EQ(manager.NeedShowCMPButton(), c.button);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("cmpwas"), c.cmpWasKept);
        // Made once: a later change of the stores is not seen.
        engine::PlayerPrefs::SetInt("cmpwas", 1);
        EXPECT_EQ(&UserConsentManager::Instance(), &manager);
        // In the first row the key is back in the store by now, yet the button stays hidden
        // because _cmpWas was read as false in the constructor.
        EXPECT_EQ(manager.NeedShowCMPButton(), c.button);
    }
    EXPECT_TRUE(logs().Contains("[Velkra User Consent Manager] Settings: CMP date is ignored!"));
}

// Follows one answer through accepting, withdrawing and a simulated restart, with the platform off
// throughout.
TEST_F(UserConsentTest, AnswerIsStoredAndTheNextRunReportsIt) {
    WriteSettings(false, false, engine::DateTime::Today());
    UserConsentManager& manager = UserConsentManager::Instance();
    EXPECT_TRUE(logs().Contains("[Velkra User Consent Manager] 4.1 version initialized!\nGDPR answer was received: False."));
    EXPECT_TRUE(manager.NoAnsweredBefore());
    // Shared by both callbacks below, so a call from either one fails the check.
    bool called = false;
    manager.HandleGdpr([&] { called = true; });
    manager.ShowCMPFromSettings([&](bool) { called = true; });  // platform off: nothing
    EXPECT_FALSE(called);

    manager.SetConsent();
    EXPECT_TRUE(manager.HasUserConsent());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cons"), 1);
    manager.RemoveGDPRConsent();
    EXPECT_FALSE(manager.HasUserConsent());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cons"), -1);

    // Dropping the manager while keeping the preferences imitates a restart: "cons" is still -1,
    // which is enough for the log to report an answer.
    UserConsentManager::ResetStatics();
    logs().Clear();
    EXPECT_FALSE(UserConsentManager::Instance().HasUserConsent());  // a new run starts without
    EXPECT_TRUE(logs().Contains("GDPR answer was received: True."));
}

// Starts with no settings file, then adds one and expects the same process to recover without a
// reset.
TEST_F(UserConsentTest, MissingSettingsFailEveryAccessUntilTheyAreThere) {
    try {
        UserConsentManager::Instance();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[Velkra User Consent Manager] Can't find User Consent Settings under Resources folder!");
    }
    // The failed call must leave no half-made manager, or the call below would not load the new
    // file.
    EXPECT_FALSE(UserConsentManager::HasInstance());
    WriteSettings(true, true, engine::DateTime::Today());
    // A list records how often the callback ran as well as its value: a second call would give two
    // entries and fail the comparison.
    std::vector<bool> told;
    UserConsentManager::Instance().ShowCMPFromSettings([&](bool shown) { told.push_back(shown); });
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(UserConsentTest, ConnectivityProbeTellsASuccessFromAnyOtherAnswer) {
    engine::testing::LoopbackHttpServer server;
    // The probe sends HEAD, which httplib serves through its Get handlers.
    server.server().Get("/up", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.server().Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    server.Start();
    struct Case {
        std::string url;
        InternetConnectionStatus status;
    };
    // The rows cover a status inside 200 to 299, one outside it, and an address where nothing is
    // expected to listen, so that no HTTP status comes back at all.
    const Case cases[] = {{server.Url("/up"), InternetConnectionStatus::Connected},
                          {server.Url("/down"), InternetConnectionStatus::NotConnected},
                          {"http://127.0.0.1:1/", InternetConnectionStatus::NotConnected}};
    for (const Case& c : cases) {
        NetworkStatusProvider probe(c.url);
        EXPECT_EQ(probe.ConnectionStatus(), InternetConnectionStatus::Unknown);
        std::optional<InternetConnectionStatus> answered;
        probe.CheckConnection([&](InternetConnectionStatus s) { answered = s; });
        // Has to finish before the checks, and before `answered`, which the callback holds by
        // reference, goes out of scope.
        SettleHttp();
        // Fatal on purpose: the next line dereferences the optional.
        ASSERT_TRUE(answered) << c.url;
        EXPECT_EQ(*answered, c.status) << c.url;
        EXPECT_EQ(probe.ConnectionStatus(), c.status);
    }
}

TEST_F(UserConsentTest, HindiBlockByNameLengthAndTheDebugTextCollectsLines) {
    auto* go = engine::GameObject::Create("window");
    auto* hindi = go->AddComponent<HindiBlockController>();
    hindi->shortCompanyNameBlock = engine::GameObject::Create("short");
    hindi->longCompanyNameBlock = engine::GameObject::Create("long");
    hindi->shortCompanyNameTextView = hindi->shortCompanyNameBlock->AddComponent<engine::Text>();
    hindi->longCompanyNameTextView = hindi->longCompanyNameBlock->AddComponent<engine::Text>();
    // Both blocks start hidden, so one found active was switched on by SetCompanyName.
    hindi->shortCompanyNameBlock->SetActive(false);
    hindi->longCompanyNameBlock->SetActive(false);
    hindi->SetCompanyName("Velkra Games");  // 12 characters
    EXPECT_TRUE(hindi->longCompanyNameBlock->activeSelf());
    EXPECT_FALSE(hindi->shortCompanyNameBlock->activeSelf());
    EXPECT_EQ(hindi->longCompanyNameTextView->text(), "Velkra Games");
    // One character fewer, 11, falls below kLongNameLength and selects the short layout.
    hindi->SetCompanyName("Velkra Game");
    EXPECT_TRUE(hindi->shortCompanyNameBlock->activeSelf());
    EXPECT_EQ(hindi->shortCompanyNameTextView->text(), "Velkra Game");

    auto* debug = go->AddComponent<GDPRDebug>();
    debug->_text = go->AddComponent<engine::Text>();
    debug->ShowMessage("a");
    // The same text twice shows that repeated messages are kept, not merged.
    debug->ShowMessage("a");
    EXPECT_EQ(debug->_text->text(), "a\na\n");

    auto* links = go->AddComponent<GDPRWindow>();
    links->OpenTerms();
    links->OpenPrivacyPolicy();
    // Stops the test here if a link did not open, since the lines below index both entries.
    ASSERT_EQ(engine::Application::openedUrls.size(), 2u);
    EXPECT_TRUE(engine::Application::openedUrls[0].ends_with("/policy#terms"));
    EXPECT_TRUE(engine::Application::openedUrls[1].ends_with("/policy#privacy"));
}

// Guards the settings delivered with the game, not a file written by the test.
TEST_F(UserConsentTest, ShippedSettingsLeaveTheButtonHidden) {
    // Undoes the redirection from SetUp before the first Instance() call, so the manager loads the
    // real data folder.
    if (old_) setenv("TOLVERN_DATA", old_->c_str(), 1);
    else unsetenv("TOLVERN_DATA");
    EXPECT_FALSE(UserConsentManager::Instance().NeedShowCMPButton());
}

}  // namespace
