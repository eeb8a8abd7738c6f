#include "match/GameModeLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void GameModeLoader::EnableMode(int modeIndex) {
    if (modeIndex < 0 || modeIndex >= static_cast<int>(_gameModesStarters.size()))
        throw engine::IndexOutOfRangeException();
    _currentMode = _gameModesStarters[modeIndex];
    // Activating an object that is already active runs no enable: a starter left running (the
    // same mode again) is stopped first so that its match starts anew.
    if (_currentMode->activeSelf()) _currentMode->SetActive(false);
    _currentMode->SetActive(true);
}

void GameModeLoader::DisableCurrentMode() {
    engine::GameObject* mode = _currentMode;
    _currentMode = nullptr;
    if (mode) mode->SetActive(false);
}

}  // namespace Tolvern
