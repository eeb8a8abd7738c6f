#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Tolvern {

// A mode button of the mode choice, locked until the player has enough cups.
class GameModeButton : public engine::Behaviour {
public:
    engine::GameObject* _lockedField = nullptr;  // the lock overlay
    engine::Button* _button = nullptr;
    engine::Text* _reachText = nullptr;  // the unlock hint
    engine::Text* _cupsToUnlockText = nullptr;
    int _cupsToUnlock = 0;
    std::string _valueText;  // put in place of "50" in the hint

    int CupsToUnlock() const { return _cupsToUnlock; }
    bool IsLocked() const { return _isLocked; }
    // Shows the unlock hint in the current language.
    void OnOpen();
    // Stores the state, shows the lock overlay exactly when locked, and lets the button take
    // taps only when open.
    void SetIsLocked(bool locked);
    // Interactable only when asked and not locked.
    void SetInteractible(bool interactable);

private:
    bool _isLocked = true;
};

}  // namespace Tolvern
