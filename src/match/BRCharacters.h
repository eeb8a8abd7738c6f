#pragma once
// Royal-battle eliminations: a character that dies is out of the match and drops half its
// tokens; the match ends once one character is left or the player is out.
#include "core/Async/State.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class AliveCounter;
class BattleRoyalOffMode;
class CharactersController;
class Combo;
class ICharacter;

class BRCharacters : public engine::Behaviour {
public:
    // --- scene values
    BattleRoyalOffMode* _modeController = nullptr;
    CharactersController* _characterController = nullptr;
    AliveCounter* _aliveCounter = nullptr;
    Combo* _comboSystem = nullptr;
    engine::SceneEvent<> _onMatchEnded;

    BRCharacters();

    // Half the tokens rounded up: 0, 1, 3, 4 give 0, 1, 2, 2.
    static int TokensToDrop(int tokens) { return (tokens + 1) / 2; }

    // Bound to the roster observer's character-dead event.
    void RemoveCharacterDropHisLoot(ICharacter* character);
    void DropHisLoot(ICharacter* character);

    bool IsGameEnded() const { return _gameEnded.IsInState(); }

    // A new match: the end may come again. The mode calls it at every start, since this
    // component stays enabled in the main scene from one match to the next.
    void ResetMatch() { _gameEnded.TryExitState(); }

protected:
    void OnEnable() override { ResetMatch(); }

private:
    Common::State _gameEnded;
};

}  // namespace Tolvern
