/*
 * Plays both poison particle systems on a hit, skipping one that is not set.
 */
#include "characters/CharacterPoisonHandler.h"

#include "engine/render/ParticleSystem.h"

namespace Tolvern {

void CharacterPoisonHandler::OnHit() {
    if (_hitParticle) _hitParticle->Play();
    if (_poisonParticle) _poisonParticle->Play();
}

}  // namespace Tolvern
