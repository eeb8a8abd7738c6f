#include "match/CharactersController.h"

#include <vector>

#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "match/Targets.h"

namespace Tolvern {

namespace {
// The registry keeps targets; the roster's characters are the ones that are also characters.
std::vector<ICharacter*> RegisteredCharacters() {
    std::vector<ICharacter*> found;
    for (ITargetable* target : Targets::_().Characters().Items())
        if (auto* character = dynamic_cast<ICharacter*>(target)) found.push_back(character);
    return found;
}
}  // namespace

void CharactersController::ActivateCharacters() {
    for (ICharacter* character : RegisteredCharacters()) {
        character->EnableCharacter();
        OnCharacterEnabled.Raise(character);
    }
}

void CharactersController::RemoveCharacter(ICharacter* character) {
    character->DisableCharacter();
    if (auto* component = dynamic_cast<engine::Component*>(character))
        component->gameObject()->SetActive(false);
    if (auto* target = dynamic_cast<ITargetable*>(character)) Targets::_().Characters().Remove(target);
    OnCharacterRemoved.Raise(character);
    _onCharacterRemoved.Invoke(character);
}

void CharactersController::DestroyCharacters() {
    // Re-read each time: a removal handler may take out further characters.
    for (std::vector<ICharacter*> left = RegisteredCharacters(); !left.empty(); left = RegisteredCharacters())
        RemoveCharacter(left.front());
}

void CharactersController::DestroyTeamCharactersExclude(::Tolvern::Team excludeTeam) {
    for (ICharacter* character : RegisteredCharacters())
        if (character->Team() != excludeTeam) RemoveCharacter(character);
}

}  // namespace Tolvern
