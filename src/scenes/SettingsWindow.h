#pragma once
// The main menu's settings window: its own canvas with the settings panel (sound and vibration
// switches, name, country button, social button, terms and privacy links) and the country
// list (one slot per flag of the flag table), the menu's settings button and the name label.

namespace engine {
class GameObject;
}

namespace Tolvern {
class SettingsField;
}

namespace Tolvern::Scenes {

// Builds "SettingsWindow" under `menu` (paths: "MainMenu/SettingsWindow/SettingsMenu/MusicSwitch",
// ".../VibrationSwitch", ".../EditNameButton", ".../NameInput", ".../CountryButton",
// ".../ExitButton", ".../DiscordButton", ".../TermsButton", ".../PrivacyButton",
// "MainMenu/SettingsWindow/CountryMenu/Flags/<code>", ".../CountryMenu/ExitButton"), and
// "SettingsButton" and "PlayerName" on the menu canvas.
SettingsField* BuildSettingsWindow(engine::GameObject* menu, engine::GameObject* menuCanvas);

}  // namespace Tolvern::Scenes
