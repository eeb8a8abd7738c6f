/*
 * Tests the parts of the loading screen separately: the progress line, the two shader warm-ups and
 * the animated caption. Coroutines and per-frame updates advance only when a test steps frames, so
 * durations are checked as frame counts. The fixture reports the network as not reachable for
 * every case.
 */
#include "core/Startup/LoadingScreen.h"
#include "core/Startup/ShaderVariantsWarmUp.h"
#include "core/Startup/ShadersLoader.h"
#include "engine/storage/Resources.h"
#include "core/Startup/TextLoadingAnimation.h"
#include "engine/net/Reachability.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "saves/Save.h"
#include "saves/SettingsData.h"
#include "support/EngineTest.h"
#include "ui/localisation/FontLocalization.h"

namespace Tolvern {
namespace {

class LoaderPartsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
};

TEST_F(LoaderPartsTest, ProgressLineRoundsToAtLeastTwoDigitsAndNeedsAScreen) {
    LoadingScreen::UpdateInfo("Load Shaders...", 5);  // no screen: nothing happens
    auto* go = engine::GameObject::Create("LoadingScreen");
    go->AddComponent<LoadingScreen>()->_prprogressBar = go->AddComponent<engine::Text>();
    // The cases cover padding (0 gives 00), three digits left uncut (100) and halves rounded up:
    // 2.5 gives 03, where rounding to even would give 02.
    const std::pair<float, const char*> cases[] = {
        {5.4f, "x 05%"}, {95, "x 95%"}, {100, "x 100%"}, {0, "x 00%"}, {66.6667f, "x 67%"}, {2.5f, "x 03%"}};
    for (auto [value, text] : cases) {
        LoadingScreen::UpdateInfo("x", value);
        EXPECT_EQ(LoadingScreen::CurrentInfo(), text);
    }
    // Hide only deactivates the object. The static handle still finds the screen, which is why
    // Show can bring it back.
    LoadingScreen::Hide();
    EXPECT_FALSE(LoadingScreen::IsShown());
    LoadingScreen::Show();
    EXPECT_TRUE(LoadingScreen::IsShown());
}

// Three collections read 00, 00, 33, 67 and never 100; a warm collection is not warmed again,
// and every collection is followed by a pause of 0.5 s.
TEST_F(LoaderPartsTest, ShaderWarmUpReportsEachStepAndPausesAfterEveryCollection) {
    auto* warm = engine::GameObject::Create("Warm")->AddComponent<ShaderVariantsWarmUp>();
    for (int i = 0; i < 3; ++i) warm->_shaderVariants.push_back(std::make_shared<engine::ShaderVariantCollection>());
    // The middle collection starts out warm. It must still be reported and paused for, so the
    // frame count below stays at three pauses instead of two.
    warm->_shaderVariants[1]->WarmUp();
    std::vector<std::string> seen;
    auto task = warm->WarmUpAll([&](const std::string& info, float p) {
        // Adding 0.5 before the cast rounds to nearest: 2 / 3 x 100 = 66.67 becomes 67.
        seen.push_back(info + " " + std::to_string(static_cast<int>(p + 0.5f)));
    });
    int frames = 0;
    // The cap of 200 frames ends the loop even if the task never completes; the checks below then
    // fail instead of the test hanging.
    while (!task.IsCompleted() && frames < 200) {
        StepFrame();
        ++frames;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Load Shaders... 0", "Load Shaders... 0", "Load Shaders... 33",
                                              "Load Shaders... 67"}));
    for (auto& c : warm->_shaderVariants) EXPECT_TRUE(c->isWarmedUp());
    EXPECT_NEAR(frames, 90, 3);  // three pauses of 30 frames

    // With an empty list only the opening report is made and no pause is reached, so the task is
    // complete as soon as the call returns.
    auto* none = engine::GameObject::Create("None")->AddComponent<ShaderVariantsWarmUp>();
    seen.clear();
    auto done = none->WarmUpAll([&](const std::string& info, float p) { seen.push_back(info); });
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(seen.size(), 1u);
}

// The caption: no dot, one, two, three, one step per period from one period after enabling; a
// saved country code picks the language at once, lower-cased first ("JP" is Japanese).
TEST_F(LoaderPartsTest, CaptionCyclesItsDotsAndTakesTheLanguageOfTheSavedCountry) {
    auto* localisation = engine::GameObject::Create("Fonts")->AddComponent<FontLocalization>();
    localisation->_localizationSettings.Set("gamescreen.loading", {{"en", "Loading"}, {"ja", "JA"}, {"ko", "KO"}});
    // Both "kr" and "Ko" lead to Korean, and "de", which has no caption in this table, ends up
    // with the English one.
    const std::pair<const char*, const char*> codes[] = {{"JP", "JA"}, {"kr", "KO"}, {"Ko", "KO"}, {"de", "Loading"}};
    for (auto [code, caption] : codes) {
        SCOPED_TRACE(code);
        // Must come before the object is enabled: OnEnable reads the saved country and asks for a
        // region lookup only when there is no save.
        Saves::Save::Settings.Save(Saves::SettingsData(code, "Player", 1, true));
        auto* go = engine::GameObject::Create("Caption");
        auto* text = go->AddComponent<engine::Text>();
        auto* anim = go->AddComponent<TextLoadingAnimation>();
        anim->_text = text;
        // AddComponent has already enabled the component once without a text. Switching the object
        // off and on runs OnEnable again, now with _text set.
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(text->text(), caption);
        EXPECT_EQ(text->font, std::string("Outline_") + engine::Enum::ToString(FontLocalization::CurrentLocale));
        engine::Object::DestroyImmediate(go);
    }
    auto* go = engine::GameObject::Create("Caption");
    auto* text = go->AddComponent<engine::Text>();
    auto* anim = go->AddComponent<TextLoadingAnimation>();
    anim->_text = text;
    // Set before the object is toggled, because OnEnable copies the period into the countdown.
    anim->_frequency = 0.1f;
    go->SetActive(false);
    go->SetActive(true);
    std::vector<std::string> seen;
    // Thirty steps of 0.02 s cover 0.6 s, enough for one full cycle at 0.1 s a tick. The first
    // tick writes the caption with no dots, so it changes nothing, and only changes of text are
    // recorded. The last entry is the index wrapping from 3 back to 0.
    for (int i = 0; i < 30; ++i) {
        StepFrame(0.02);
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
}

// The alternative warm-up: without _preWarm the callback comes at once; with it, each named
// collection is warmed in turn and the callback comes after the last.
TEST_F(LoaderPartsTest, ShadersLoaderWarmsNamedCollectionsOneAfterAnother) {
    auto a = std::make_shared<engine::ShaderVariantCollection>();
    auto b = std::make_shared<engine::ShaderVariantCollection>();
    engine::Resources::Register<engine::ShaderVariantCollection>("Shaders/A", [a] { return a; });
    engine::Resources::Register<engine::ShaderVariantCollection>("Shaders/B", [b] { return b; });
    auto* loader = engine::GameObject::Create("Shaders")->AddComponent<ShadersLoader>();
    int done = 0;
    loader->LoadShaders([&] { ++done; });
    EXPECT_EQ(done, 1);
    loader->_preWarm = true;
    loader->_collectionsName = {"Shaders/A", "Shaders/B"};
    loader->LoadShaders([&] { ++done; });
    // The first collection is warmed inside LoadShaders itself; the second has to wait for an
    // Update.
    EXPECT_TRUE(a->isWarmedUp());
    EXPECT_FALSE(b->isWarmedUp());
    // The first frame drops A and warms B, the second finds B warm and calls back. The third shows
    // that the callback is not repeated, as done stays at 2.
    StepFrames(3);
    EXPECT_TRUE(b->isWarmedUp());
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(loader->_isPrewarming);
}

}  // namespace
}  // namespace Tolvern
