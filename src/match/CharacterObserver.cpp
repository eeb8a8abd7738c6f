/*
 * Forwards the events of one character to the scene events of this component. Enabling subscribes
 * to the character and disabling removes the same handlers, with _subscribed linking the two.
 * Events that carry an ICharacter are converted to Character on the way.
 */
#include "match/CharacterObserver.h"

#include "characters/Character.h"

namespace Tolvern {

namespace {
::Tolvern::Character* AsCharacter(ICharacter* c) {
    // Gives null when the object is not a Character, and listeners then receive that null.
    return dynamic_cast<::Tolvern::Character*>(c);
}
}  // namespace

void CharacterObserver::OnEnable() {
    // With no character set nothing is subscribed, and _subscribed stays null so that OnDisable
    // has nothing to undo.
    if (Character == nullptr) return;
    _subscribed = Character;
    Character->OnDead().Add(this, &CharacterObserver::Died);
    Character->OnMadeKill.Add(this, &CharacterObserver::MadeKill);
    Character->OnRespawn().Add(this, &CharacterObserver::Respawned);
    Character->OnTakeDamage.Add(this, &CharacterObserver::TookDamage);
    Character->OnWeaponSwitched.Add(this, &CharacterObserver::WeaponSwitched);
    Character->OnEnabled().Add(this, &CharacterObserver::Enabled);
    Character->OnDisabled().Add(this, &CharacterObserver::Disabled);
}

void CharacterObserver::OnDisable() {
    ::Tolvern::Character* c = _subscribed;
    _subscribed = nullptr;
    if (c == nullptr) return;
    // These removals mirror the additions in OnEnable; a handler missing here would be called
    // twice after the next enable.
    c->OnDead().Remove(this, &CharacterObserver::Died);
    c->OnMadeKill.Remove(this, &CharacterObserver::MadeKill);
    c->OnRespawn().Remove(this, &CharacterObserver::Respawned);
    c->OnTakeDamage.Remove(this, &CharacterObserver::TookDamage);
    c->OnWeaponSwitched.Remove(this, &CharacterObserver::WeaponSwitched);
    c->OnEnabled().Remove(this, &CharacterObserver::Enabled);
    c->OnDisabled().Remove(this, &CharacterObserver::Disabled);
}

void CharacterObserver::Died(ICharacter* character) {
    _onDied.Invoke(AsCharacter(character));
}

void CharacterObserver::Respawned(ICharacter* character) {
    _onRespawn.Invoke(AsCharacter(character));
}

void CharacterObserver::Enabled(ICharacter* character) {
    _onEnabled.Invoke(AsCharacter(character));
}

void CharacterObserver::Disabled(ICharacter* character) {
    _onDisabled.Invoke(AsCharacter(character));
}

}  // namespace Tolvern
