#pragma once
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

namespace Tolvern {

// The player-name prompt of the result screen. Whatever is typed, OK stores the fixed name.
class NameField : public engine::Behaviour {
public:
    engine::Button* _okButton = nullptr;
    engine::GameObject* _camera = nullptr;
    engine::GameObject* _canvas = nullptr;
    engine::InputField* _inputField = nullptr;
    std::string _defaultPlayerName;

    // The player has been named in this run or has saved statistics.
    bool IsNameChanged() const { return _isNameChanged; }
    // Marks the name as chosen: the prompt is not offered again.
    void NameHasChanged() { _isNameChanged = true; }
    // Shows the prompt; `onEnterDone` runs once the name is entered.
    void ShowNameField(std::function<void()> onEnterDone);
    // Scene-wired to OK.
    void OkButtonClicked();

private:
    bool _isNameChanged = false;
    std::function<void()> _onEnterDone;
};

}  // namespace Tolvern
