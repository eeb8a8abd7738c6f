// The settings window through the real main scene: the bundled settings script switches
// vibration off, picks Japan, types a name and opens the terms page; the country list on a first
// run (no country yet) opens with nothing checked and checks the region's slot once it is known.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/GameSettings.h"
#include "engine/input/InputScript.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/menus/CountryMenu.h"
#include "ui/menus/MenuLinks.h"
#include "ui/menus/SocialButton.h"
#include "platform/consent/UserConsentManager.h"
#include "engine/scene/FindObjects.h"

#ifndef TOLVERN_SOURCE_DIR
#define TOLVERN_SOURCE_DIR "."
#endif

namespace Tolvern {
namespace {

constexpr const char* kWindow = "MainMenu/SettingsWindow";

class SettingsWindowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    }
    void Play(const std::string& text, int frames) {
        engine::InputScript script;
        ASSERT_FALSE(script.Parse(text));
        const double start = engine::Time::unscaledTimeAsDouble();
        for (int i = 0; i < frames; ++i) {
            script.Play(engine::Time::unscaledTimeAsDouble() - start + kFrame);
            StepFrame();
        }
        EXPECT_FALSE(script.failed());
    }
    void ToMenu() {
        for (int i = 0; i < 300 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    }
    engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(std::string(kWindow) + path); }
};

TEST_F(SettingsWindowTest, TheBundledScriptSwitchesSavesAndOpensOnlyTheBuildsTermsPage) {
    std::ifstream file(std::string(TOLVERN_SOURCE_DIR) + "/data/input/settings.txt");
    ASSERT_TRUE(file) << "data/input/settings.txt";
    std::stringstream text;
    text << file.rdbuf();
    // The script's times are from the start; the menu is up by its first line.
    engine::InputScript script;
    ASSERT_FALSE(script.Parse(text.str()));
    const size_t urlsBefore = engine::Application::openedUrls.size();
    for (int i = 0; i < 60 * 10; ++i) {
        script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
        StepFrame();
    }
    EXPECT_FALSE(script.failed());

    const Saves::SettingsData saved = Saves::Save::Settings.Load();
    EXPECT_FALSE(saved.EnableVibration);
    EXPECT_EQ(saved.Volume, 1);
    EXPECT_EQ(saved.CountryCode(), "jp");
    EXPECT_EQ(saved.PlayerName, "玩家");  // whatever was typed
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::ja);
    // The menu label shows the typed name; the window is closed.
    EXPECT_EQ(engine::GameObject::Find("MainMenu/Canvas/PlayerName")->GetComponent<engine::Text>()->text(), "Ann");
    EXPECT_FALSE(engine::GameObject::Find(kWindow)->GetComponent<engine::Canvas>()->enabled());
    ASSERT_EQ(engine::Application::openedUrls.size(), urlsBefore + 1);
    EXPECT_EQ(engine::Application::openedUrls.back(), MenuLinks::TermsPage());
    // The consent-settings button follows the consent manager.
    auto* privacy = engine::FindObjectOfType<PrivacyField>(true);
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->_cmp->activeSelf(), UserConsentManager::Instance().NeedShowCMPButton());
    // The vibration switch shows off, in Japanese.
    auto* label = Find("/SettingsMenu/VibrationSwitch/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "振動 オフ");
}

TEST_F(SettingsWindowTest, OnAFirstRunTheCountryListOpensWithNothingCheckedThenChecksTheRegion) {
    ToMenu();
    ASSERT_EQ(GameSettings::CountryCode(), "default");  // offline: the region is not known
    logs().Clear();
    Play("0.1 click MainMenu/Canvas/SettingsButton\n0.5 click MainMenu/SettingsWindow/SettingsMenu/CountryButton\n",
         60);
    auto* menu = Find("/CountryMenu")->GetComponent<CountryMenu>();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(menu->CurrentSlot(), nullptr);
    ASSERT_NE(menu->_checkTransform, nullptr);
    EXPECT_FALSE(menu->_checkTransform->gameObject()->activeSelf());
    EXPECT_EQ(logs().Count("no flag slot for the country code \"default\""), 1);

    // Back, the region arrives, and the list opens on it: checked and first.
    Play("0.1 click MainMenu/SettingsWindow/CountryMenu/ExitButton\n", 60);
    EXPECT_EQ(GameSettings::CountryCode(), "default");
    GameSettings::SetCountryCode("DE", true);
    Play("0.1 click MainMenu/SettingsWindow/SettingsMenu/CountryButton\n", 60);
    ASSERT_NE(menu->CurrentSlot(), nullptr);
    EXPECT_EQ(menu->CurrentSlot()->CountryCode, "de");
    engine::GameObject* check = engine::GameObject::Find("MainMenu/SettingsWindow/CountryMenu/Flags/de/Check");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(menu->CurrentSlot()->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(logs().Count("no flag slot"), 1);
}

}  // namespace
}  // namespace Tolvern
