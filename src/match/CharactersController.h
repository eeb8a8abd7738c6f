#pragma once
#include "core/MonoSingleton.h"
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"

namespace Tolvern {

class ICharacter;

// The match roster: enables the registered characters when play begins and takes characters
// out of the match, telling the registries and the scene.
class CharactersController : public MonoSingleton<CharactersController> {
public:
    engine::SceneEvent<::Tolvern::Team> _onTeamRemoved;
    engine::SceneEvent<ICharacter*> _onCharacterRemoved;

    // Raised for every character the roster creates, before it is registered.
    engine::Event<ICharacter*> OnCharacterCreated;
    engine::Event<ICharacter*> OnCharacterEnabled;
    // Raised before _onCharacterRemoved.
    engine::Event<ICharacter*> OnCharacterRemoved;

    // Every registered character, in registry order.
    void ActivateCharacters();
    // Disables and hides the character and drops it from the registry.
    void RemoveCharacter(ICharacter* character);
    void DestroyCharacters();
    void DestroyTeamCharactersExclude(::Tolvern::Team excludeTeam);
};

}  // namespace Tolvern
