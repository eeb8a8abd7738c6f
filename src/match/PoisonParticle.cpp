/*
 * Sizes a particle shape from a zone radius; until Awake has copied _particle, SetRadius leaves
 * the shape alone.
 */
#include "match/PoisonParticle.h"

#include "engine/render/ParticleSystem.h"

namespace Tolvern {

void PoisonParticle::Awake() {
    _shapeModule = _particle;
}

void PoisonParticle::SetRadius(float radius) {
    if (!_shapeModule || _scale == 0) return;
    auto& shape = _shapeModule->shape;
    shape.radius = shape.radiusThickness * radius / _scale + radius;
}

}  // namespace Tolvern
