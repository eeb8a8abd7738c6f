#include "match/CharactersObserver.h"

#include "characters/ICharacter.h"
#include "match/CharactersController.h"

namespace Tolvern {

void CharactersObserver::OnEnable() {
    if (!_charactersController) return;
    _charactersController->OnCharacterCreated.Add(this, &CharactersObserver::OnCharacterCreated);
    _charactersController->OnCharacterEnabled.Add(this, &CharactersObserver::OnCharacterEnabled);
    _charactersController->OnCharacterRemoved.Add(this, &CharactersObserver::OnCharacterRemoved);
}

void CharactersObserver::OnDisable() {
    if (!_charactersController) return;
    _charactersController->OnCharacterCreated.Remove(this, &CharactersObserver::OnCharacterCreated);
    _charactersController->OnCharacterEnabled.Remove(this, &CharactersObserver::OnCharacterEnabled);
    _charactersController->OnCharacterRemoved.Remove(this, &CharactersObserver::OnCharacterRemoved);
}

void CharactersObserver::OnCharacterCreated(ICharacter* character) {
    character->OnRespawn().Add(this, &CharactersObserver::OnCharacterRespawn);
    character->OnDead().Add(this, &CharactersObserver::OnCharacterDead);
    _onCharacterCreated.Invoke(character);
}

void CharactersObserver::OnCharacterEnabled(ICharacter* character) {
    _onCharacterEnabled.Invoke(character);
}

void CharactersObserver::OnCharacterRemoved(ICharacter* character) {
    character->OnRespawn().Remove(this, &CharactersObserver::OnCharacterRespawn);
    character->OnDead().Remove(this, &CharactersObserver::OnCharacterDead);
    _onCharacterRemoved.Invoke(character);
}

void CharactersObserver::OnCharacterRespawn(ICharacter* character) {
    _onCharacterRespawn.Invoke(character);
}

void CharactersObserver::OnCharacterDead(ICharacter* character) {
    _onCharacterDead.Invoke(character);
}

}  // namespace Tolvern
