#pragma once
// The in-match settings button and its window: sound and vibration switches applied at once,
// stored and reported when the window closes. The match keeps running while it is open.
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Tolvern {

class PlayerInputData;
class SliderClick;

class LevelSettings : public engine::Behaviour {
public:
    static constexpr const char* kPlace = "level";

    // --- scene values (each optional)
    engine::Button* _exitButton = nullptr;
    engine::Button* _leaveButton = nullptr;
    SliderClick* _soundSliderClick = nullptr;
    SliderClick* _vibrateSliderClick = nullptr;
    engine::GameObject* _background = nullptr;
    engine::GameObject* _settingField = nullptr;
    engine::GameObject* _icon = nullptr;
    PlayerInputData* _input = nullptr;

    void EnableIcon(bool show);
    void Open();
    void OpenWindow() { Open(); }
    // Stores and reports the switches; nothing when the window is closed.
    void CloseWindow();
    void OnVolumeChanged(bool on);
    void OnVibrationChanged(bool on);

    bool IsIconShown() const { return _isIconShown; }
    bool IsOpened() const { return _isOpened; }
    bool IsWindowOpen() const { return _isOpened; }

protected:
    // Developer builds only: O opens the window, C closes it.
    void Update() override;

private:
    void Unsubscribe();
    bool _isIconShown = false;
    bool _isOpened = false;
    bool _volumeValue = true;
    bool _vibrationValue = true;
    engine::EventToken _soundToken{};
    engine::EventToken _vibrateToken{};
};

}  // namespace Tolvern
