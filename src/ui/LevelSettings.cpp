#include "ui/LevelSettings.h"

#include "core/Game.h"
#include "platform/ITolvernAnalytics.h"

namespace Tolvern {

void LevelSettings::OpenWindow() {
    if (_isWindowOpen) return;
    _isWindowOpen = true;
    if (Game::Analytics) Game::Analytics->OnSettingsOpened(kPlace);
}

void LevelSettings::CloseWindow() {
    if (!_isWindowOpen) return;
    _isWindowOpen = false;
    if (Game::Analytics) Game::Analytics->OnSettingsClosed(kPlace);
}

}  // namespace Tolvern
