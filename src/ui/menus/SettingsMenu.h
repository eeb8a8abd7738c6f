#pragma once
// The main menu's settings panel: the sound and vibration switches, the name, the country
// button with its flag and the free-offer label. It opens at once, closes animated towards the
// country menu and closes at once back to the main menu.
#include <string>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "ui/localisation/Locale.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class SettingsField;
class SliderClick;

class SettingsMenu : public engine::Behaviour {
public:
    // --- scene values
    engine::Button* _exitButton = nullptr;
    engine::GameObject* _background = nullptr;
    SettingsField* _settingsField = nullptr;
    engine::Text* _getFreeText = nullptr;
    std::string _spriteKeyName;
    engine::InputField* _inputfield = nullptr;
    engine::Text* _placeHolder = nullptr;
    engine::Button* _editNameButtton = nullptr;
    engine::Button* _countryButton = nullptr;
    engine::Image* _countryFlag = nullptr;
    engine::RectTransform* _rect = nullptr;
    float _animationSpeed = 4;
    SliderClick* _musicSlider = nullptr;
    SliderClick* _vibrationSlider = nullptr;
    engine::Vector3 _openScale{1, 1, 1};

    engine::Event<> OnExitCompletely;
    // The edited name (the main-menu label shows it; the stored name stays the fixed one).
    engine::Event<const std::string&> OnEditNameDone;

    engine::Button* ExitButton() const { return _exitButton; }
    engine::Button* CountryButton() const { return _countryButton; }

    void Initialize();
    // Keeps the volume and vibration the window was opened with.
    void FixateValues();
    void OpenMenu();
    void OpenSettingMenuAnimated();
    void CloseMenu(bool exitToMainMenu);
    void EditName();
    void EditDoneEdit(const std::string& text);

    void OnSoundChanged(bool on);
    void OnVibrationChanged(bool on);

    enum class Step { None, KeepBackground, KeepCanvasOff, Closing, Opening };
    Step CurrentStep() const { return _currentTask; }
    float Progress() const { return _time; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RefreshFreeText(Locale locale);
    void ApplyScale(float k);

    bool _exitToMainManu = false;
    Step _currentTask = Step::None;
    float _time = 0;
    bool _lockInputNextFrame = false;
    float _volumeValue = 0;
    bool _vibrationValue = false;
};

}  // namespace Tolvern
