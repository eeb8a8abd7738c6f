#pragma once
// The settings window of the main menu: its canvas holds the settings panel and the country
// menu and routes their buttons between them.
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class GameObject;
class GraphicRaycaster;
}  // namespace engine

namespace Tolvern {

class CountryMenu;
class SettingsMenu;
class SoundHolder;

class SettingsField : public engine::Behaviour {
public:
    SettingsMenu* _settingsMenu = nullptr;
    CountryMenu* _countryMenu = nullptr;
    engine::GameObject* _backButton = nullptr;  // shown while the settings panel is up
    SoundHolder* _soundsHolder = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;

    // Called once by the main menu controller: sets both menus up and wires their buttons.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    // Scene-wired (the menu's settings button and the panel's end).
    void OpenSettings();
    void CloseSettings();
    void SetCanvasEnabled(bool enabled);

    // The button routes.
    void OnExitButton();
    void OnCountryButton();
    void OnCountryExit();

private:
    void ButtonSound();
    bool _initialized = false;
};

}  // namespace Tolvern
