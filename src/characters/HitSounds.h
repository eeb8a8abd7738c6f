#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class Character;

// The hit sound of a character, at most once per `_hitDelay`.
class HitSounds : public engine::Behaviour {
public:
    float _hitDelay = 0.4f;
    Character* _character = nullptr;            // template
    engine::SceneEvent<engine::Vector3> _onHit;  // the template binds a sound
    float _nextHitTime = 0;

    // Bound by the template to the character's damage event; the damage is not used.
    void HitSound(float damage);
    void ResetTime() { _nextHitTime = 0; }
};

}  // namespace Tolvern
