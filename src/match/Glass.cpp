/*
 * Switches glass shards between held and thrown by toggling their renderer and body. BrokenGlass
 * passes each call on to its parts, skipping null entries. Init has to come first, since it caches
 * the components and the rest pose that throwing and resetting work from. Only the trigger read in
 * Update marks the glass as broken, and that mark is what lets the countdown run and end in a
 * reset.
 */
#include "match/Glass.h"

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

// ---- GlassPart

void GlassPart::Init() {
    _transform = transform();
    _rigidbody = GetComponent<engine::Rigidbody>();
    _renderer = GetComponent<engine::Renderer>();
    if (_renderer) _renderer->enabled = false;
    if (_rigidbody) {
        _rigidbody->isKinematic = true;
        _rigidbody->useGravity = false;
    }
    _defaultPosition = _transform->localPosition();
    _defaultRotation = _transform->localRotation();
}

// A shard without a body is merely shown, since there is nothing to push.
void GlassPart::ForcePart(float force, engine::Vector3 position, float radius) {
    using engine::Random;
    if (_renderer) _renderer->enabled = true;
    if (!_rigidbody) return;
    _rigidbody->isKinematic = false;
    _rigidbody->useGravity = true;
    const float a = Random::Range(-1.0f, 1.0f);
    const float b = Random::Range(-1.0f, 1.0f);
    const float c = Random::Range(-1.0f, 1.0f);
    // The integer range leaves out its upper bound, so the factor is 10 to 19: with a = 0.5 and m
    // = 12 the spin about x is 6.
    const int m = Random::Range(10, 20);
    _rigidbody->AddTorque(engine::Vector3(a, b, c) * static_cast<float>(m), engine::ForceMode::VelocityChange);
    // Each shard draws its own offset, so a force of 20 becomes 10 to 30 and the shards do not fly
    // alike.
    _rigidbody->AddExplosionForce(force + Random::Range(-10.0f, 10.0f), position, radius, 0,
                                  engine::ForceMode::Impulse);
}

// Before Init the cached pointers are null, so this does nothing.
void GlassPart::ToDefault() {
    if (_renderer) _renderer->enabled = false;
    if (_rigidbody) {
        _rigidbody->isKinematic = true;
        _rigidbody->useGravity = false;
        _rigidbody->velocity = engine::Vector3::zero;
        _rigidbody->angularVelocity = engine::Vector3::zero;
    }
    if (_transform) {
        _transform->SetLocalPosition(_defaultPosition);
        _transform->SetLocalRotation(_defaultRotation);
    }
}

// ---- BrokenGlass

void BrokenGlass::Init() {
    _lenght = static_cast<int>(_parts.size());
    for (GlassPart* part : _parts)
        if (part) part->Init();
}

// The push point is converted to world space on each call, so it follows the object's current
// pose. Resetting the time makes a second break during the countdown last the full duration again.
void BrokenGlass::DestroyGlass() {
    const engine::Vector3 from = transform()->TransformPoint(_destroyPosition);
    for (GlassPart* part : _parts)
        if (part) part->ForcePart(_destroyForce, from, _destroyRadius);
    _brokeTime = 0;
}

void BrokenGlass::ToDefault() {
    for (GlassPart* part : _parts)
        if (part) part->ToDefault();
    _brokeTime = 0;
}

void BrokenGlass::Update() {
    if (_isBroken) {
        _brokeTime += engine::Time::deltaTime();
        if (_brokeTime >= _brokeDuration) {
            _brokeTime = _brokeDuration;
            _isBroken = false;
            ToDefault();
        }
    }
    // Checked after the countdown, so the breaking frame adds no time; if expiry and trigger meet
    // in one frame, the shards are reset first and then thrown again.
    if (_destroy) {
        _destroy = false;
        _isBroken = true;
        DestroyGlass();
    }
}

}  // namespace Tolvern
