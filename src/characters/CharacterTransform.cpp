/*
 * Measures how far the object moves on the ground plane each frame and passes position and scale
 * changes on to the transform cached in Awake, so Awake must run before the other methods.
 */
#include "characters/CharacterTransform.h"

#include "engine/scene/Transform.h"

namespace Tolvern {

namespace {
engine::Vector3 Flat(engine::Vector3 p) { return {p.x, 0, p.z}; }
}  // namespace

void CharacterTransform::Awake() {
    _transform = transform();
    // Starting from the current position keeps the first Update from reporting the distance to the
    // origin as speed.
    _previousPosition = Flat(_transform->position());
}

void CharacterTransform::Update() {
    engine::Vector3 p = Flat(_transform->position());
    // Moving 0.1 units in a frame gives 1; height is already removed, so a straight fall gives 0.
    Velocity = (p - _previousPosition) * 10.0f;
    VelocityMagnitude = Velocity.magnitude();
    _previousPosition = p;
}

void CharacterTransform::OnDisable() { _transform->SetLocalScale(engine::Vector3(1, 1, 1)); }

void CharacterTransform::AddPosition(engine::Vector3 direction) {
    _transform->SetPosition(_transform->position() + direction);
}

void CharacterTransform::SetScale(engine::Vector3 scale) { _transform->SetLocalScale(scale); }

void CharacterTransform::SetScale(float scale) { _transform->SetLocalScale(engine::Vector3(1, 1, 1) * scale); }

}  // namespace Tolvern
