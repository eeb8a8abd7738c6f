/*
 * Assembles the settings window in code as a tree of game objects, then stores each part's pointer
 * in the component that works with it. SettingsField sits on the window root and holds the canvas,
 * the raycaster, the settings panel and the country list, so the returned pointer leads to both
 * panels. Place, Button and Switch build on one another, and Bind ties a button's click to a
 * method of a component. The way in and the name label live on the menu's canvas instead, and
 * reach the window through the field and the settings panel.
 */
#include "scenes/SettingsWindow.h"

#include <string>

#include "core/Colors/FlagHolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/SceneWiring.h"
#include "ui/SettingsField.h"
#include "ui/localisation/TextEvents.h"
#include "ui/menus/CountryMenu.h"
#include "ui/menus/MainMenuPlayerInfo.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/SliderClick.h"
#include "ui/menus/SocialButton.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using Wiring::Bind;
using Wiring::Child;

namespace {

// Reuses a RectTransform the object already has and adds one only if it is missing, so it can be
// called on an object in either state. The returned pointer lets callers store the rect in the
// same statement.
engine::RectTransform* Place(GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// The Image goes on the button's own object because it is what a tap hits and also the button's
// face. Callers fetch it back with GetComponent to use as a flag or background, so it must stay
// here and not move to a child.
engine::Button* Button(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    GameObject* go = Child(parent, name);
    Place(go, position, size);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// A switch: the tap target, its knob between two markers and its label (key + "on"/"off").
SliderClick* Switch(GameObject* panel, const char* name, engine::Vector2 position, const char* labelKey) {
    engine::Button* button = Button(panel, name, position, {300, 110});
    GameObject* go = button->gameObject();
    auto* slider = go->AddComponent<SliderClick>();
    // The markers are bare rects 70 units either side of the middle. A 100-wide knob centred on
    // one spans 20 to 120 units out, within the button's half-width of 150.
    slider->_leftButtonPosition = Place(Child(go, "Left"), {-70, 0}, {10, 10});
    slider->_rightButtonPosition = Place(Child(go, "Right"), {70, 0}, {10, 10});
    GameObject* knob = Child(go, "Knob");
    slider->_button = Place(knob, {0, 0}, {100, 100});
    slider->_buttonImage = knob->AddComponent<engine::Image>();
    // The knob is drawn over the button, so with raycasts off a tap on it lands on the button's
    // own image.
    slider->_buttonImage->raycastTarget = false;
    GameObject* label = Child(go, "Label");
    Place(label, {0, -80}, {300, 50});
    label->AddComponent<engine::Text>();
    auto* text = label->AddComponent<DynamicTextEvent>();
    text->_keyName = labelKey;
    slider->_text = text;
    Bind(button->onClick, slider, [](SliderClick* s) { s->OnClick(); });
    return slider;
}

}  // namespace

SettingsField* BuildSettingsWindow(GameObject* menu, GameObject* menuCanvas) {
    GameObject* window = Child(menu, "SettingsWindow");
    // Woken once every reference is set.
    window->SetActive(false);
    window->AddComponent<engine::RectTransform>();
    auto* canvas = window->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 5;
    auto* scaler = window->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    // A value of 1 scales by height alone. A 2400x1080 screen has scale 1 and a canvas 2400 units
    // wide, while 2560x1440 has scale 1.33 and a canvas 1920 units wide.
    scaler->matchWidthOrHeight = 1;
    auto* raycaster = window->AddComponent<engine::GraphicRaycaster>();
    auto* field = window->AddComponent<SettingsField>();
    field->_canvas = canvas;
    field->_graphicRaycaster = raycaster;
    field->_backButton = Child(window, "BackButton");

    // The settings panel.
    GameObject* panel = Child(window, "SettingsMenu");
    auto* settings = panel->AddComponent<SettingsMenu>();
    settings->_rect = Place(panel, {0, 0}, {1400, 900});
    settings->_settingsField = field;
    settings->_background = Child(panel, "Background");
    // Offsets run from the panel's centre. The button reaches 680 across and 440 up, just inside
    // the panel's half-size of 700 by 450.
    settings->_exitButton = Button(panel, "ExitButton", {620, 380}, {120, 120});
    // The key keeps its trailing underscore because the state is appended to it, giving
    // "gamescreen.settings_sound_on", for example.
    settings->_musicSlider = Switch(panel, "MusicSwitch", {-400, 200}, "gamescreen.settings_sound_");
    settings->_vibrationSlider = Switch(panel, "VibrationSwitch", {0, 200}, "gamescreen.settings_vibration_");
    GameObject* input = Child(panel, "NameInput");
    Place(input, {-200, -20}, {600, 100});
    input->AddComponent<engine::Image>();
    settings->_inputfield = input->AddComponent<engine::InputField>();
    // The field starts locked, so a tap cannot begin typing until something sets this to true.
    settings->_inputfield->interactable = false;
    settings->_inputfield->textComponent = input->AddComponent<engine::Text>();
    GameObject* placeholder = Child(input, "Placeholder");
    Place(placeholder, {0, 0}, {600, 100});
    settings->_placeHolder = placeholder->AddComponent<engine::Text>();
    settings->_inputfield->placeholder = settings->_placeHolder;
    settings->_editNameButtton = Button(panel, "EditNameButton", {180, -20}, {120, 100});
    settings->_countryButton = Button(panel, "CountryButton", {400, 200}, {200, 130});
    // The flag is the button's own face, not a child, so changing its sprite changes the whole
    // button.
    settings->_countryFlag = settings->_countryButton->GetComponent<engine::Image>();
    GameObject* offer = Child(panel, "FreeOffer");
    Place(offer, {-400, -200}, {400, 60});
    settings->_getFreeText = offer->AddComponent<engine::Text>();
    // GemInfo below is given its own copy of this text, so changing one does not change the other.
    settings->_spriteKeyName = "<sprite index=0>10";

    // The social button with its looks, and the terms and privacy links.
    engine::Button* social = Button(panel, "DiscordButton", {0, -200}, {400, 120});
    auto* view = social->gameObject()->AddComponent<DiscordButtonView>();
    view->_backgroundImage = social->GetComponent<engine::Image>();
    GameObject* socialLabel = Child(social->gameObject(), "Label");
    Place(socialLabel, {0, 0}, {380, 60});
    view->_buttonText = socialLabel->AddComponent<engine::Text>();
    GameObject* icon = Child(social->gameObject(), "Icon");
    Place(icon, {-160, 0}, {80, 80});
    view->_mainImage = icon->AddComponent<engine::Image>();
    view->_mainImage->raycastTarget = false;
    GameObject* gemInfo = Child(social->gameObject(), "GemInfo");
    Place(gemInfo, {0, 80}, {300, 40});
    gemInfo->AddComponent<engine::Text>()->SetText("<sprite index=0>10");
    view->_gemInfoText = gemInfo;
    auto* discord = social->gameObject()->AddComponent<DiscordEvent>();
    discord->_discordButtonView = view;
    auto* platform = social->gameObject()->AddComponent<PlatformSettingsInfo>();
    platform->_discordButton = social->GetComponent<engine::RectTransform>();
    // Equal to the position the button was built with, so applying it leaves the button in place.
    platform->_androidButtonPosition = {0, -200};
    Bind(social->onClick, discord, [](DiscordEvent* d) { d->OnButtonClick(); });

    GameObject* privacyRow = Child(panel, "Privacy");
    Place(privacyRow, {0, -360}, {1200, 100});
    auto* privacy = privacyRow->AddComponent<PrivacyField>();
    engine::Button* terms = Button(privacyRow, "TermsButton", {-350, 0}, {300, 80});
    engine::Button* policy = Button(privacyRow, "PrivacyButton", {0, 0}, {300, 80});
    engine::Button* consent = Button(privacyRow, "ConsentButton", {350, 0}, {300, 80});
    // The object is stored, not the Button, so the whole control can be switched on or off. The
    // row's positions are fixed, so the other two buttons do not move when it is hidden.
    privacy->_cmp = consent->gameObject();
    Bind(terms->onClick, privacy, [](PrivacyField* p) { p->OpenPrivacySettings(); });
    Bind(policy->onClick, privacy, [](PrivacyField* p) { p->OpenConsentSettings(); });
    field->_settingsMenu = settings;

    // The country list: one slot per flag of the table, eight to a row.
    GameObject* countries = Child(window, "CountryMenu");
    auto* country = countries->AddComponent<CountryMenu>();
    country->_rect = Place(countries, {0, 0}, {1600, 900});
    country->_exitButton = Button(countries, "ExitButton", {720, 380}, {120, 120});
    GameObject* flags = Child(countries, "Flags");
    Place(flags, {0, -40}, {1500, 700});
    int index = 0;
    for (const auto& [code, sprite] : FlagHolder::Flags) {
        // Slots fill left to right in table order. Index 10 is column 2 of row 1, so x = -630 +
        // 360 = -270 and y = 250 - 150 = 100.
        const float x = -630 + 180 * static_cast<float>(index % 8);
        // The integer division must happen before the cast, or each slot would sit slightly lower
        // than the one before. A fifth row, from index 32, would be centred at -350, on the lower
        // edge of the 700-high Flags area.
        const float y = 250 - 150 * static_cast<float>(index / 8);
        // The code becomes the object's name, and so part of paths such as "Flags/de".
        engine::Button* button = Button(flags, code.c_str(), {x, y}, {160, 110});
        auto* slot = button->gameObject()->AddComponent<FlagSlot>();
        slot->CountryCode = code;
        slot->_flagImage = button->GetComponent<engine::Image>();
        slot->_flagImage->sprite = sprite;
        slot->_countryMenu = country;
        slot->_rect = button->GetComponent<engine::RectTransform>();
        Bind(button->onClick, slot, [](FlagSlot* s) { s->OnClick(); });
        country->_slots.push_back(slot);
        ++index;
    }
    GameObject* check = Child(countries, "Check");
    country->_checkTransform = Place(check, {0, 0}, {40, 40});
    check->AddComponent<engine::Image>()->raycastTarget = false;
    // One mark serves the whole list and sits under the chosen slot, so this is an offset within a
    // 160x110 slot. The 40-unit mark then ends at 80 and 55, flush with the slot's top right
    // corner.
    country->_checkPosition = {60, 35};
    field->_countryMenu = country;

    // The menu's way in, and the player's name beside it.
    engine::Button* open = Button(menuCanvas, "SettingsButton", {860, 440}, {120, 120});
    Bind(open->onClick, field, [](SettingsField* f) { f->OpenSettings(); });
    GameObject* name = Child(menuCanvas, "PlayerName");
    // Switched off while it is filled in; under an active canvas, MainMenuPlayerInfo would
    // otherwise wake as soon as it is added, with both its pointers unset.
    name->SetActive(false);
    Place(name, {-700, 440}, {400, 80});
    auto* info = name->AddComponent<MainMenuPlayerInfo>();
    info->_settingsMenu = settings;
    info->_nickNameText = name->AddComponent<engine::Text>();
    name->SetActive(true);
    window->SetActive(true);
    return field;
}

}  // namespace Tolvern::Scenes
