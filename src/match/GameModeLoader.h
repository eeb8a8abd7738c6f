#pragma once
#include <vector>

#include "core/MonoSingleton.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

// The mode-starter objects of the main scene, one per GameMode; enabling one starts its match.
class GameModeLoader : public MonoSingleton<GameModeLoader> {
public:
    // Activates the starter at `modeIndex` and remembers it; the others are left as they are.
    // An index outside the table throws IndexOutOfRangeException.
    void EnableMode(int modeIndex);
    // Deactivates the running starter (back to the menu) and forgets it; none running: nothing.
    void DisableCurrentMode();
    engine::GameObject* CurrentMode() const { return _currentMode; }

    std::vector<engine::GameObject*> _gameModesStarters;  // in GameMode order
    engine::GameObject* _currentMode = nullptr;
};

}  // namespace Tolvern
