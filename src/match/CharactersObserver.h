#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class CharactersController;
class ICharacter;

// Republishes the roster's character life as scene-bound events, including each created
// character's respawns and deaths for as long as it stays in the roster.
class CharactersObserver : public engine::Behaviour {
public:
    // Subscribes before any spawner announces.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};
    // --- scene values
    CharactersController* _charactersController = nullptr;
    engine::SceneEvent<ICharacter*> _onCharacterCreated;
    engine::SceneEvent<ICharacter*> _onCharacterEnabled;
    engine::SceneEvent<ICharacter*> _onCharacterRemoved;
    engine::SceneEvent<ICharacter*> _onCharacterRespawn;
    engine::SceneEvent<ICharacter*> _onCharacterDead;

    void OnCharacterCreated(ICharacter* character);
    void OnCharacterEnabled(ICharacter* character);
    void OnCharacterRemoved(ICharacter* character);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCharacterRespawn(ICharacter* character);
    void OnCharacterDead(ICharacter* character);
};

}  // namespace Tolvern
