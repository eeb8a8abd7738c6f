#include "ui/GameModeField.h"

#include "ui/GameModeButton.h"

namespace Tolvern {

GameModeField::GameModeField() {
    _gameModes.Add(GameMode::Tutorial, true);
    _gameModes.Add(GameMode::TeamBrawl, true);
    _gameModes.Add(GameMode::RoyalBattle, false);
}

void GameModeField::SetGameModes(const engine::Dictionary<GameMode, bool>& gameModes) {
    for (const auto& [mode, unlocked] : gameModes)
        if (_gameModes.ContainsKey(mode)) _gameModes.Set(mode, unlocked);
    bool royal = false;
    if (_gameModes.TryGetValue(GameMode::RoyalBattle, royal) && royal && _battleRoyaleButton)
        _battleRoyaleButton->SetIsLocked(false);
}

}  // namespace Tolvern
