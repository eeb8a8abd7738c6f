#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

// A mode button of the mode choice, locked until the player has enough cups.
class GameModeButton : public engine::Behaviour {
public:
    engine::GameObject* _lockedField = nullptr;  // the lock overlay
    int _cupsToUnlock = 0;

    int CupsToUnlock() const { return _cupsToUnlock; }
    bool IsLocked() const { return _isLocked; }
    // Stores the state and shows the lock overlay exactly when locked.
    void SetIsLocked(bool locked);

private:
    bool _isLocked = true;
};

}  // namespace Tolvern
