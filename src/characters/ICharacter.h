#pragma once
#include "characters/IAliveCharacter.h"
#include "core/Team.h"
#include "engine/events/Event.h"

namespace engine {
class Sprite;
}

namespace Tolvern {

class CharacterTransform;
class PlayerPoint;
class Swimmer;

// A fighter as the match, the weapons and the HUD see it.
class ICharacter : public virtual IAliveCharacter {
public:
    // Taking part in the match now.
    virtual bool IsActive() = 0;
    virtual ::Tolvern::Team Team() = 0;
    // Transform with per-frame speed.
    virtual CharacterTransform* CTransform() = 0;
    virtual ::Tolvern::Swimmer* Swimmer() = 0;
    // Places and dresses the character at a team spawn point.
    virtual void Spawn(PlayerPoint* spawnPoint, const engine::Sprite* flag, int idInTeam) = 0;
    virtual void EnableCharacter() = 0;
    virtual engine::Event<ICharacter*>& OnEnabled() = 0;
    virtual void DisableCharacter() = 0;
    virtual engine::Event<ICharacter*>& OnDisabled() = 0;
    // Comes back to life in place.
    virtual void RespawnCharacter() = 0;
    virtual engine::Event<ICharacter*>& OnRespawn() = 0;
};

}  // namespace Tolvern
