#include "ui/GameModeButton.h"

#include "engine/scene/GameObject.h"

namespace Tolvern {

void GameModeButton::SetIsLocked(bool locked) {
    _isLocked = locked;
    if (_lockedField) _lockedField->SetActive(locked);
}

}  // namespace Tolvern
