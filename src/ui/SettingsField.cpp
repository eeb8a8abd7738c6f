/*
 * Drives the settings window by switching one canvas and its raycaster and choosing which of two
 * panels is open on it. After Initialize has wired the buttons, OpenSettings shows the settings
 * panel, the country button swaps it for the country menu, and that menu's exit swaps back.
 * Leaving takes two steps: the exit button closes only the panel, and the panel's OnExitCompletely
 * event runs CloseSettings, which turns the canvas off.
 */
#include "ui/SettingsField.h"

#include "core/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "platform/ITolvernAnalytics.h"
#include "platform/QNSDKManager.h"
#include "ui/SoundHolder.h"
#include "ui/menus/CountryMenu.h"
#include "ui/menus/SettingsMenu.h"

namespace Tolvern {

void SettingsField::Initialize() {
    // A second pass would add every listener again, and one press would then act twice.
    if (_initialized) return;
    _initialized = true;
    if (_settingsMenu) {
        _settingsMenu->Initialize();
        if (engine::Button* exit = _settingsMenu->ExitButton()) exit->onClick.AddListener(this, &SettingsField::OnExitButton);
        if (engine::Button* country = _settingsMenu->CountryButton())
            country->onClick.AddListener(this, &SettingsField::OnCountryButton);
        _settingsMenu->OnExitCompletely.Add(this, &SettingsField::CloseSettings);
        _settingsMenu->gameObject()->SetActive(false);
    }
    if (_countryMenu) {
        _countryMenu->Initialize();
        if (engine::Button* exit = _countryMenu->ExitButton()) exit->onClick.AddListener(this, &SettingsField::OnCountryExit);
        _countryMenu->gameObject()->SetActive(false);
    }
    SetCanvasEnabled(false);
}

void SettingsField::SetCanvasEnabled(bool enabled) {
    if (_canvas) _canvas->SetEnabled(enabled);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(enabled);
}

void SettingsField::ButtonSound() {
    if (_soundsHolder) _soundsHolder->PlayButtonSound();
}

void SettingsField::OpenSettings() {
    if (Game::Analytics) Game::Analytics->OnSettingsOpened("main_menu");
    SetCanvasEnabled(true);
    if (_settingsMenu) {
        _settingsMenu->FixateValues();
        _settingsMenu->OpenMenu();
    }
    if (_backButton) _backButton->SetActive(true);
    ButtonSound();
    if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial("setting");
}

void SettingsField::CloseSettings() {
    if (Game::Analytics) Game::Analytics->OnSettingsClosed("main_menu");
    SetCanvasEnabled(false);
    ButtonSound();
}

void SettingsField::OnExitButton() {
    if (_settingsMenu) _settingsMenu->CloseMenu(true);
    ButtonSound();
}

void SettingsField::OnCountryButton() {
    if (_settingsMenu) _settingsMenu->CloseMenu(false);
    // The canvas stays on, since the country menu opens in the same window; only the back button
    // goes.
    if (_backButton) _backButton->SetActive(false);
    if (_countryMenu) _countryMenu->OpenMenu();
    ButtonSound();
}

void SettingsField::OnCountryExit() {
    if (_countryMenu) _countryMenu->CloseMenu();
    // Reopens the panel directly and not through OpenSettings, so coming back reports no second
    // opening and requests no interstitial.
    if (_settingsMenu) _settingsMenu->OpenSettingMenuAnimated();
    if (_backButton) _backButton->SetActive(true);
    ButtonSound();
}

}  // namespace Tolvern
