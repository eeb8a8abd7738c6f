#include "paint/CharacterDeathPaint.h"

#include "core/Game.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "match/IComponentsCache.h"
#include "paint/PaintableObject.h"

namespace Tolvern {

void CharacterDeathPaint::CharacterKilled(engine::Vector3 position) {
    PaintCircle(position, _radius);
    for (int i = 0; i < _midleCount; ++i) {
        float r = engine::Random::Range(2.0f, 3.0f);
        PaintCircle(position + RandomOffset(), r);
    }
    for (int i = 0; i < _smallCount; ++i) {
        float r = engine::Random::Range(1.0f, 2.0f);
        PaintCircle(position + RandomOffset(), r);
    }
}

// On the horizontal ring of _radius around the death point (zero for a degenerate draw).
engine::Vector3 CharacterDeathPaint::RandomOffset() const {
    float x = engine::Random::Range(-1.0f, 1.0f);
    float z = engine::Random::Range(-1.0f, 1.0f);
    engine::Vector3 v(x, 0, z);
    return v.normalized() * _radius;
}

void CharacterDeathPaint::PaintCircle(engine::Vector3 centre, float radius) {
    int n = engine::Physics::OverlapSphereNonAlloc(centre, radius, _colliders, _paintLayers);
    auto& paintables = Game::Cache().Paintables();
    for (int i = 0; i < n; ++i) {
        // Every collider on the paint layers should be a registered paintable; others are skipped.
        if (PaintableObject* p = paintables.Get(_colliders[i]->gameObject()))
            p->DrawCircle(_stats, _team, centre, centre, radius);
    }
}

}  // namespace Tolvern
