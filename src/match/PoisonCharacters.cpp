/*
 * Once a frame the listed characters are measured against the current zone: swimming is allowed or
 * barred, those in the poison take a timed hit, and bots bound for a poisoned place are told to
 * choose again. AddCharacter resolves each character's casts and poison effect once, so Update,
 * Step and Hit work from the stored entry. Damage can come back into this class and remove the
 * very entry being handled, and the order of work in all three methods allows for that.
 */
#include "match/PoisonCharacters.h"

#include <algorithm>

#include "characters/Bot/BotTarget.h"
#include "characters/Character.h"
#include "characters/CharacterPoisonHandler.h"
#include "characters/CharacterTransform.h"
#include "characters/ICharacterAI.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Swimmer.h"
#include "characters/TargetProvider.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "match/PoisonController.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"

namespace Tolvern {

namespace {

// Falls back to the character's own component when it has no CharacterTransform; null when neither
// gives a transform, and Step then skips the character.
engine::Transform* TransformOf(ICharacter* character) {
    if (CharacterTransform* t = character->CTransform()) return t->Transform();
    auto* component = dynamic_cast<engine::Component*>(character);
    return component ? component->transform() : nullptr;
}

}  // namespace

void PoisonCharacters::AddCharacter(ICharacter* character) {
    if (Find(character)) throw engine::ArgumentException("An item with the same key has already been added.");
    CharacterPoisonHandler* handler = nullptr;
    if (engine::Transform* t = TransformOf(character)) handler = t->gameObject()->GetComponentInChildren<CharacterPoisonHandler>();
    // TimeToHit starts at 0, so the first frame in the poison hits at once. Either cast may be
    // null, as may the handler.
    _characters.push_back({character, dynamic_cast<Character*>(character), dynamic_cast<ICharacterAI*>(character),
                           CharacterPoison{0, handler}});
}

void PoisonCharacters::RemoveCharacter(ICharacter* character) {
    auto it = std::find_if(_characters.begin(), _characters.end(),
                           [character](const Entry& e) { return e.character == character; });
    if (it != _characters.end()) _characters.erase(it);
}

const PoisonCharacters::CharacterPoison* PoisonCharacters::Find(ICharacter* character) const {
    // The result points into the vector, so adding or removing a character can invalidate it.
    for (const Entry& e : _characters)
        if (e.character == character) return &e.poison;
    return nullptr;
}

void PoisonCharacters::Update() {
    if (!Controller.Get()) return;
    // By index: a hit may end in the character's removal from this list.
    for (size_t i = 0; i < _characters.size(); ++i) {
        ICharacter* before = _characters[i].character;
        Step(_characters[i]);
        // If A of A, B, C goes during its own step, B slides into index 0; stepping back makes the
        // loop visit B next. At index 0 the unsigned wrap is undone by the loop's increment.
        if (i < _characters.size() && _characters[i].character != before) --i;
    }
}

void PoisonCharacters::Step(Entry& entry) {
    ICharacter* character = entry.character;
    engine::Transform* t = TransformOf(character);
    if (!t) return;
    const engine::Vector3 at = t->position();
    PoisonController* zone = Controller.Get();
    const bool in = zone->IsPointInPoison(at);
    // Set every frame, so swimming returns as soon as the character is out of the poison.
    if (Swimmer* swimmer = character->Swimmer()) swimmer->IsCanSwim(!in);
    ICharacterAI* bot = entry.asBot;
    if (in) Hit(entry);  // may remove the entry: nothing of it is read after this
    if (!bot) return;
    BotTarget* target = bot->BotTarget();
    auto* place = target ? dynamic_cast<TargetPlatformPoint*>(target->MoveTarget()) : nullptr;
    // Read again because the hit may have changed the handle since the first read.
    zone = Controller.Get();
    if (place && zone && zone->IsPointInPoison(place->GetTargetPosition())) {
        engine::Debug::Log("My destination in the redzone: ForceUpdateMoveTarget");
        target->ForceUpdateMoveTarget();
    }
}

void PoisonCharacters::Hit(Entry& entry) {
    const float now = engine::Time::time();
    if (now < entry.poison.TimeToHit) return;
    // Counted from this hit, not from entering the poison: after a hit at 10.0 s with a frequency
    // of 1, leaving and returning at 10.4 s costs nothing until 11.0 s. Written before the damage,
    // while the entry is certain to exist.
    entry.poison.TimeToHit = now + _hitCharacterFrequency;
    if (entry.poison.poisonParticles) entry.poison.poisonParticles->OnHit();
    ICharacter* character = entry.character;
    IHealth* health = character->Health();
    const float maxHealth = health ? health->MaxHealth() : 0;
    const float damage = maxHealth * static_cast<float>(_damagePercent) / 100;
    // The character scales what it takes by its multiplier; dividing it out makes every
    // character lose the same share. A multiplier of 0 takes nothing whatever is passed, and
    // dividing by it would hand the character infinity times 0.
    const float multiplier = entry.asCharacter ? entry.asCharacter->DamageMultiplier : 1;
    // With 200 maximum health and 10 percent, damage is 20; a multiplier of 0.5 gives a factor of
    // 2, so 40 is passed and 20 is lost.
    const float factor = multiplier != 0 ? 1 / multiplier : 1;
    // "Damage by Zone {0}, max HP {1}", built in a kept buffer: a hit allocates nothing.
    _hitLine.assign("Damage by Zone ");
    _hitLine += engine::Str(damage);
    _hitLine += ", max HP ";
    _hitLine += engine::Str(maxHealth);
    engine::Debug::Log(_hitLine);
    // Whose hit it is and where it happened are taken before DoDamage, which may remove the
    // character.
    const bool audible = InputInit::IsPlayer(character);
    engine::Transform* t = TransformOf(character);
    const engine::Vector3 at = t ? t->position() : engine::Vector3::zero;
    character->DoDamage(factor * damage);
    if (_sounds && (audible || CameraViewport::IsPointInViewport(at))) _sounds->PlayHitByPoisonSound();
}

}  // namespace Tolvern
