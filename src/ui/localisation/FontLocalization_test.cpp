/*
 * Checks how the localisation component picks its language when created: from a saved country
 * straight away, or from a region lookup that answers later. The fixture points that lookup at a
 * loopback server answering "ko", counts the requests and records each locale event. The locale
 * and the event are static and outlive a test, so the fixture resets one and clears the other.
 */
#include "ui/localisation/FontLocalization.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/Region/TavrinRegion.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/MainThread.h"
#include "saves/Save.h"
#include "saves/SettingsData.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace Tolvern;

class FontLocalizationTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The quiet setter gives every test English to start from without raising the event.
        FontLocalization::SetLocalizationOnly(Locale::en);
        geo.server().Post("/json.gp", [this](const httplib::Request&, httplib::Response& res) {
            // Atomic because the server may run this handler off the test's thread.
            asked++;
            res.set_content(R"({"geoplugin_countryCode":"ko"})", "application/json");
        });
        geo.Start();
        TavrinGeo::TavrinRegion::SetUrl(geo.Url("/json.gp?"));
        FontLocalization::OnLocaleChanged.Add([this](Locale l) { heard.push_back(l); });
    }
    void TearDown() override {
        engine::HttpClient::Shutdown();
        TavrinGeo::TavrinRegion::ResetUrl();
        // The listener captures this fixture; left on the static event, it would write into a
        // destroyed vector on the next change.
        FontLocalization::OnLocaleChanged.Clear();
        EngineTest::TearDown();
    }
    void Settle() { SettleHttp(); }
    engine::testing::LoopbackHttpServer geo;
    std::atomic<int> asked{0};
    std::vector<Locale> heard;
};

TEST_F(FontLocalizationTest, SavedCountryChoosesTheLanguageAtOnce) {
    Saves::Save::Settings.Save(Saves::SettingsData("jp", "P", 1, true));
    auto* f = engine::GameObject::Create("Fonts")->AddComponent<FontLocalization>();
    EXPECT_EQ(FontLocalization::Instance.Get(), f);
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::ja);
    EXPECT_EQ(heard, std::vector<Locale>{Locale::ja});
    // Settling first gives a stray request time to arrive, so the zero below means something.
    Settle();
    EXPECT_EQ(asked.load(), 0);
}

TEST_F(FontLocalizationTest, WithoutSettingsTheRegionDecidesLater) {
    engine::GameObject::Create("Fonts")->AddComponent<FontLocalization>();
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::en);
    EXPECT_TRUE(heard.empty());
    Settle();
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::ko);
    // The locale changes, yet heard still holds only the ko event from the lookup.
    FontLocalization::SetLocalizationOnly(Locale::ja);  // the loading screen's quiet switch
    EXPECT_EQ(heard, std::vector<Locale>{Locale::ko});
}

}  // namespace
