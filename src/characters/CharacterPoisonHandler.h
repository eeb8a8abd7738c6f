#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace Tolvern {

// The poison effects of a character; the poison zone calls OnHit whenever it damages it.
class CharacterPoisonHandler : public engine::Behaviour {
public:
    engine::ParticleSystem* _poisonParticle = nullptr;  // template
    engine::ParticleSystem* _hitParticle = nullptr;     // template
    bool IsCharacterInPoison = false;
    float TimeToHit = 0;  // stored only

    void OnHit();
};

}  // namespace Tolvern
