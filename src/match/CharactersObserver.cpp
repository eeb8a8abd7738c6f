/*
 * Passes the roster's events on to listeners wired in the scene. While enabled it listens to the
 * controller for creation, enabling and removal; a creation makes it listen to that character's
 * respawns and deaths too, and a removal ends that. Characters announced while it is disabled are
 * not followed, so it has to be enabled before the roster is built.
 */
#include "match/CharactersObserver.h"

#include <string>

#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "core/Ext.h"
#include "engine/log/Debug.h"
#include "match/CharactersController.h"
#include "match/Targets.h"

namespace Tolvern {

namespace {
std::string SubscribeLine(const char* what, const engine::Behaviour* self) {
    return std::string("<color=black>") + what + "</color>\r\n" + Common::Ext::GetPath(self->transform()) +
           "/CharactersObserver\r\n";
}
}  // namespace

void CharactersObserver::OnEnable() {
    engine::Debug::Log(SubscribeLine("Subscribe", this));
    // Without a controller only the log line is written, and OnDisable makes the same check before
    // unsubscribing.
    if (!_charactersController) return;
    _charactersController->OnCharacterCreated.Add(this, &CharactersObserver::OnCharacterCreated);
    _charactersController->OnCharacterEnabled.Add(this, &CharactersObserver::OnCharacterEnabled);
    _charactersController->OnCharacterRemoved.Add(this, &CharactersObserver::OnCharacterRemoved);
}

void CharactersObserver::OnDisable() {
    engine::Debug::Log(SubscribeLine("Unsubscribe", this));
    if (_charactersController) {
        _charactersController->OnCharacterCreated.Remove(this, &CharactersObserver::OnCharacterCreated);
        _charactersController->OnCharacterEnabled.Remove(this, &CharactersObserver::OnCharacterEnabled);
        _charactersController->OnCharacterRemoved.Remove(this, &CharactersObserver::OnCharacterRemoved);
    }
    // Characters taken out earlier lost their death handler in OnCharacterRemoved, so only those
    // still registered are visited.
    auto& listed = Targets::_().Characters();
    engine::Debug::Log("Characters left " + std::to_string(listed.Count()));
    for (int i = 0; i < listed.Count(); ++i)
        if (auto* character = dynamic_cast<ICharacter*>(listed[i]))
            character->OnDead().Remove(this, &CharactersObserver::OnCharacterDead);
}

void CharactersObserver::OnCharacterCreated(ICharacter* character) {
    // A character made again for a later match (a pooled bot, the reused player) may still
    // carry this observer's handlers: take them off first so each event reaches it once.
    character->OnRespawn().Remove(this, &CharactersObserver::OnCharacterRespawn);
    character->OnDead().Remove(this, &CharactersObserver::OnCharacterDead);
    character->OnRespawn().Add(this, &CharactersObserver::OnCharacterRespawn);
    character->OnDead().Add(this, &CharactersObserver::OnCharacterDead);
    // Sent after subscribing, so a respawn or death that a scene listener sets off is already
    // passed on.
    _onCharacterCreated.Invoke(character);
}

void CharactersObserver::OnCharacterEnabled(ICharacter* character) {
    _onCharacterEnabled.Invoke(character);
}

void CharactersObserver::OnCharacterRemoved(ICharacter* character) {
    // Both handlers come off before the scene hears of the removal, so nothing that its listeners
    // do to the character is reported as a respawn or death.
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
