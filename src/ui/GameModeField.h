#pragma once
#include "engine/collections/Dictionary.h"
#include "engine/scene/Behaviour.h"
#include "match/GameMode.h"

namespace Tolvern {

class GameModeButton;

// The mode choice panel; its unlocked-mode table is what the player statistics save.
class GameModeField : public engine::Behaviour {
public:
    GameModeField();

    GameModeButton* _battleRoyaleButton = nullptr;

    engine::Dictionary<GameMode, bool>& GameModes() { return _gameModes; }
    GameModeButton* BattleRoyale() const { return _battleRoyaleButton; }
    // Copies each saved flag of a mode this table knows (others are ignored); an unlocked royal
    // battle unlocks its button, a locked one leaves the button as the scene has it.
    void SetGameModes(const engine::Dictionary<GameMode, bool>& gameModes);

private:
    engine::Dictionary<GameMode, bool> _gameModes;
};

}  // namespace Tolvern
