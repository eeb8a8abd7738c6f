#include "match/GameModeLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void GameModeLoader::EnableMode(int modeIndex) {
    if (modeIndex < 0 || modeIndex >= static_cast<int>(_gameModesStarters.size()))
        throw engine::IndexOutOfRangeException();
    _currentMode = _gameModesStarters[modeIndex];
    _currentMode->SetActive(true);
}

void GameModeLoader::DisableCurrentMode() {
    engine::GameObject* mode = _currentMode;
    _currentMode = nullptr;
    if (mode) mode->SetActive(false);
}

}  // namespace Tolvern
