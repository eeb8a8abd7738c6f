/*
 * Raises the hit event at the character's position, or at its own without one; hits inside the
 * delay are dropped and do not extend it.
 */
#include "characters/HitSounds.h"

#include "characters/Character.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void HitSounds::HitSound(float) {
    float now = engine::Time::time();
    if (now < _nextHitTime) return;
    _nextHitTime = now + _hitDelay;
    _onHit.Invoke(_character ? _character->transform()->position() : transform()->position());
}

}  // namespace Tolvern
