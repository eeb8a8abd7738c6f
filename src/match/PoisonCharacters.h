#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class Character;
class CharacterPoisonHandler;
class ICharacter;
class ICharacterAI;
class PoisonController;
class SoundHolder;

// The poison zone's hold on the characters of a royal battle: outside the safe circle they
// cannot swim and lose a tenth of their maximum health once a second, whatever their damage
// reduction; bots roaming toward the poison choose another destination.
class PoisonCharacters : public engine::Behaviour {
public:
    // --- scene values
    SoundHolder* _sounds = nullptr;
    float _hitCharacterFrequency = 1;
    int _damagePercent = 10;
    // The zone of the current match. Weak: the zone goes with its level, and a later royal
    // battle enables this component again before its play sets the new zone.
    engine::Handle<PoisonController> Controller;

    struct CharacterPoison {
        float TimeToHit = 0;
        CharacterPoisonHandler* poisonParticles = nullptr;
    };

    // Each character once: a second add throws ArgumentException, the list unchanged.
    void AddCharacter(ICharacter* character);
    void RemoveCharacter(ICharacter* character);
    int Count() const { return static_cast<int>(_characters.size()); }
    // The record of a listed character, or null.
    const CharacterPoison* Find(ICharacter* character) const;

    void Update() override;

protected:
    void Awake() override { SetEnabled(false); }
    void OnDisable() override { _characters.clear(); }

private:
    struct Entry {
        ICharacter* character;
        Character* asCharacter;
        ICharacterAI* asBot;
        CharacterPoison poison;
    };
    void Step(Entry& entry);
    void Hit(Entry& entry);
    // Listing order is kept, so the characters are visited in the order the roster made them.
    std::vector<Entry> _characters;
    std::string _hitLine;
};

}  // namespace Tolvern
