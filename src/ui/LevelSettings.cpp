/*
 * Drives the in-match settings window. Open remembers the current sound and vibration state, sets
 * the switches to it and subscribes to them; each flip is then applied at once without storing.
 * CloseWindow compares the switches with the remembered state, reports the differences, stores
 * both values and unsubscribes.
 */
#include "ui/LevelSettings.h"

#include "characters/Input/PlayerInputData.h"
#include "core/Game.h"
#include "core/GameSettings.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "platform/ITolvernAnalytics.h"
#include "ui/menus/SliderClick.h"

namespace Tolvern {

void LevelSettings::EnableIcon(bool show) {
    _isIconShown = show;
    if (_icon) _icon->SetActive(show);
}

void LevelSettings::Open() {
    if (Game::Analytics) Game::Analytics->OnSettingsOpened(kPlace);
    // The switch knows only on and off, so a volume of 0.5 is shown as off.
    _volumeValue = GameSettings::Volume() == 1;
    _vibrationValue = GameSettings::IsVibrationEnable();
    // No joystick stays held behind the window.
    if (_input) _input->ToDefault();
    _isOpened = true;
    if (_background) _background->SetActive(true);
    if (_settingField) _settingField->SetActive(true);
    if (_soundSliderClick) _soundSliderClick->Init(_volumeValue);
    if (_vibrateSliderClick) _vibrateSliderClick->Init(_vibrationValue);
    // Opening an already open window would otherwise leave two handlers on each switch.
    Unsubscribe();
    if (_soundSliderClick) _soundToken = _soundSliderClick->OnSliderChange.Add(this, &LevelSettings::OnVolumeChanged);
    if (_vibrateSliderClick)
        _vibrateToken = _vibrateSliderClick->OnSliderChange.Add(this, &LevelSettings::OnVibrationChanged);
}

void LevelSettings::OnVolumeChanged(bool on) {
    engine::Debug::Log(on ? "1" : "0");
    GameSettings::SetVolume(on ? 1.0f : 0.0f, false);
}

void LevelSettings::OnVibrationChanged(bool on) { GameSettings::EnableVibration(on, false); }

void LevelSettings::CloseWindow() {
    // Keeps a second close from reporting and storing again.
    if (!_isOpened) return;
    if (Game::Analytics) Game::Analytics->OnSettingsClosed(kPlace);
    // A missing switch falls back to the value from opening, so it reports no change.
    const bool sound = _soundSliderClick ? _soundSliderClick->IsOn() : _volumeValue;
    const bool vibration = _vibrateSliderClick ? _vibrateSliderClick->IsOn() : _vibrationValue;
    if (Game::Analytics) {
        // Compared with the state at opening: a switch turned off and on again reports nothing.
        if (sound != _volumeValue) Game::Analytics->OnVolumeChanged(sound ? 1.0f : 0.0f);
        if (vibration != _vibrationValue) Game::Analytics->OnVibrationChanged(vibration);
    }
    _isOpened = false;
    GameSettings::SetVolume(sound ? 1.0f : 0.0f, true);
    GameSettings::EnableVibration(vibration, true);
    Unsubscribe();
    if (_background) _background->SetActive(false);
    if (_settingField) _settingField->SetActive(false);
}

void LevelSettings::Unsubscribe() {
    if (_soundSliderClick) _soundSliderClick->OnSliderChange.Remove(_soundToken);
    if (_vibrateSliderClick) _vibrateSliderClick->OnSliderChange.Remove(_vibrateToken);
    // Cleared so that a later call does not hand in an old subscription again.
    _soundToken = _vibrateToken = engine::EventToken{};
}

void LevelSettings::Update() {
    if (!engine::Application::isDebugBuild) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::O)) Open();
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) CloseWindow();
}

}  // namespace Tolvern
