// The settings pieces on their own: the switches follow and store the settings, the social
// button's gift, the tap detector, the country list's choice.
#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localisation/FontLocalization.h"
#include "engine/ui/Widgets.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "support/EngineTest.h"
#include "ui/WaitCustom.h"
#include "ui/menus/CountryMenu.h"
#include "ui/menus/MenuLinks.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/SliderClick.h"
#include "ui/menus/SocialButton.h"
#include "ui/menus/SwitchWidgets.h"

namespace Tolvern {
namespace {

using engine::GameObject;

// Gives each test a WaitCustom runner and clears the static settings and the online flag
// afterwards, as these would otherwise carry over into the next test.
class SettingsWidgetsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("Runner")->AddComponent<WaitCustom>();
    }
    void TearDown() override {
        // Static values are put back before the engine's own teardown runs.
        GameSettings::ResetStatics();
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    // Builds a switch with the knob it needs; the caller assigns it to a menu before Initialize,
    // which is where the menu subscribes to it.
    SliderClick* Switch(const char* name) {
        auto* s = GameObject::Create(name)->AddComponent<SliderClick>();
        s->_button = GameObject::Create("Knob")->AddComponent<engine::RectTransform>();
        return s;
    }
};

TEST_F(SettingsWidgetsTest, OnlyAFullVolumeShowsTheMusicSwitchOnAndEachSwitchStoresAtOnce) {
    // Half volume is neither on nor off, which makes it the case that tells "exactly 1" from "not
    // 0".
    GameSettings::SetVolume(0.5f, false);
    GameSettings::EnableVibration(true, false);
    auto* menu = GameObject::Create("SettingsMenu")->AddComponent<SettingsMenu>();
    menu->_musicSlider = Switch("Music");
    menu->_vibrationSlider = Switch("Vibration");
    menu->Initialize();
    menu->OpenMenu();
    EXPECT_FALSE(menu->_musicSlider->IsOn());
    EXPECT_TRUE(menu->_vibrationSlider->IsOn());

    // The switch was off, so one tap turns it on and the volume goes from 0.5 to 1, not back to
    // 0.5.
    menu->_musicSlider->OnClick();
    EXPECT_EQ(GameSettings::Volume(), 1);
    // Read from the save while the menu is still open, so the value cannot come from the saving
    // done in CloseMenu.
    EXPECT_EQ(Saves::Save::Settings.Load().Volume, 1);
    menu->_vibrationSlider->OnClick();
    EXPECT_FALSE(Saves::Save::Settings.Load().EnableVibration);
}

TEST_F(SettingsWidgetsTest, AnEditedNameReachesTheLabelButClosingStoresTheFixedName) {
    GameSettings::SetName("Player", false);
    auto* menu = GameObject::Create("SettingsMenu")->AddComponent<SettingsMenu>();
    auto* input = GameObject::Create("Input")->AddComponent<engine::InputField>();
    // Starts locked, as the field is between edits; Press has to unlock it through EditName.
    input->interactable = false;
    input->placeholder = input->gameObject()->AddComponent<engine::Text>();
    menu->_inputfield = input;
    menu->_placeHolder = input->placeholder;
    auto* edit = GameObject::Create("Edit")->AddComponent<engine::Button>();
    menu->_editNameButtton = edit;
    std::vector<std::string> shown;
    // Stands in for the main menu's label by collecting each name the event delivers.
    menu->OnEditNameDone.Add([&](const std::string& n) { shown.push_back(n); });
    menu->Initialize();
    menu->OpenMenu();

    struct Case {
        const char* typed;
        const char* shown;
    };
    // An empty edit puts the last name back.
    for (const Case& c : {Case{"Ann", "Ann"}, Case{"", "Ann"}}) {
        edit->Press();
        ASSERT_TRUE(input->isFocused());
        input->SetText(c.typed);
        // Ending the edit is what fires onEndEdit and so leads to EditDoneEdit.
        input->DeactivateInputField();
        EXPECT_EQ(shown.back(), c.shown);
        // One frame lets Update apply the lock that EditDoneEdit asked for.
        StepFrame();
        EXPECT_FALSE(input->interactable);  // locked again after the frame
    }
    // Two edits later the setting is still the old name, since an edit only raises the event; the
    // fixed name arrives with CloseMenu.
    EXPECT_EQ(GameSettings::Name(), "Player");
    menu->CloseMenu(true);
    EXPECT_EQ(Saves::Save::Settings.Load().PlayerName, "玩家");
}

TEST_F(SettingsWidgetsTest, TheSocialButtonGivesItsGemsOnceOnlineAndOpensOnlyTheBuildsLink) {
    auto* go = GameObject::Create("Discord");
    auto* gems = GameObject::Create("Gems")->AddComponent<WalletGems>();
    WalletGems::Instance = gems;
    auto* view = go->AddComponent<DiscordButtonView>();
    // The object is inactive while the event component is added, so that component has its view
    // before the object becomes active.
    go->SetActive(false);
    auto* discord = go->AddComponent<DiscordEvent>();
    discord->_discordButtonView = view;
    go->SetActive(true);
    StepFrame();
    EXPECT_EQ(view->ActualKeyName(), "gamescreen.no_connection");
    // The list of opened addresses is not assumed to be empty, so the offline tap is checked
    // against the count before it.
    const size_t urls = engine::Application::openedUrls.size();
    discord->OnButtonClick();  // offline: nothing
    EXPECT_EQ(engine::Application::openedUrls.size(), urls);

    Saves::GameTime::IsConnectedToInternet = true;
    // Differs from the default link, which proves that the button reads the setting at the time of
    // the tap.
    MenuLinks::ChatInviteLink = "https://chat.test/invite";
    // Gems are compared with this starting amount, so the test does not depend on what the wallet
    // begins with.
    const int start = gems->MoneyAmount();
    struct Step {
        bool reset;
        int gems;
    };
    // The sums add up over the rows: the first tap gives 10, the second gives nothing more, and a
    // tap after ResetCustom gives another 10, which makes 20. The link opens on all three.
    for (const Step& s : {Step{false, 10}, Step{false, 10}, Step{true, 20}}) {
        if (s.reset) discord->ResetCustom();
        discord->OnButtonClick();
        EXPECT_EQ(gems->MoneyAmount() - start, s.gems);
        EXPECT_EQ(engine::Application::openedUrls.back(), "https://chat.test/invite");
        EXPECT_EQ(view->ActualKeyName(), "gamescreen.settings_open_discord");
        // Holds after the reset row too, because the tap that follows the reset sets the mark
        // again.
        EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt(DiscordEvent::kClickedKey), 1);
    }
}

TEST_F(SettingsWidgetsTest, ASwitchTapCountsOnlyWithoutADragAndWithinSevenTenths) {
    auto* field = GameObject::Create("Tap")->AddComponent<SliderSwitchField>();
    int taps = 0;
    field->_onClick.AddListener([&] { ++taps; });
    engine::PointerEventData e;
    struct Case {
        double held;
        bool drag;
        int taps;
    };
    // Each row changes one thing: a hold short enough, a hold too long, and a short hold spoiled
    // by a drag.
    for (const Case& c : {Case{0.5, false, 1}, Case{0.8, false, 0}, Case{0.1, true, 0}}) {
        taps = 0;
        field->OnPointerDown(e);
        if (c.drag) field->OnDrag(e);
        // Turns seconds into frames at 60 per second, with 0.5 added to round: 0.5 s is 30 frames,
        // 0.8 s is 48 and 0.1 s is 6.
        StepFrames(static_cast<int>(c.held * 60 + 0.5), 1.0 / 60);
        field->OnPointerUp(e);
        // The click follows the release, even after a drag or a long hold, so the field itself has
        // to refuse it.
        field->OnPointerClick(e);
        EXPECT_EQ(taps, c.taps) << c.held << (c.drag ? " drag" : "");
    }
}

TEST_F(SettingsWidgetsTest, ChoosingACountryStoresItAndTheSameOneAgainDoesNothing) {
    auto* menu = GameObject::Create("Countries")->AddComponent<CountryMenu>();
    menu->_checkTransform = GameObject::Create("Check")->AddComponent<engine::RectTransform>();
    for (const char* code : {"us", "jp", "kr"}) {
        auto* slot = GameObject::Create(code)->AddComponent<FlagSlot>();
        slot->CountryCode = code;
        slot->_countryMenu = menu;
        slot->_rect = slot->gameObject()->AddComponent<engine::RectTransform>();
        menu->_slots.push_back(slot);
    }
    menu->_slots.push_back(menu->_slots[1]);  // a code twice: the later is left out
    // Set before OpenMenu, which takes the current country from the settings.
    GameSettings::SetCountryCode("us", false);
    menu->Initialize();
    EXPECT_TRUE(logs().Contains("two flag slots stand for \"jp\""));
    menu->OpenMenu();
    // Opening alone finds the slot of the stored code, with no tap needed.
    EXPECT_EQ(menu->CurrentSlot(), menu->_slots[0]);
    menu->_slots[2]->OnClick();
    EXPECT_EQ(Saves::Save::Settings.Load().CountryCode(), "kr");
    // The choice of "kr" also switches the language, here to Korean.
    EXPECT_EQ(FontLocalization::CurrentLocale, Locale::ko);
    // Puts a marker straight into the save, behind the menu's back. If the repeated tap stored
    // anything, "xx" would be replaced by "kr".
    Saves::Save::Settings.Save(Saves::SettingsData("xx", "P", 1, true));
    menu->_slots[2]->OnClick();  // the current one: nothing stored
    EXPECT_EQ(Saves::Save::Settings.Load().CountryCode(), "xx");
    // The mark hangs under the chosen slot, so it moved there from the "us" slot and the ignored
    // tap left it in place.
    EXPECT_EQ(menu->_checkTransform->transform()->parent(), menu->_slots[2]->transform());
}

}  // namespace
}  // namespace Tolvern
