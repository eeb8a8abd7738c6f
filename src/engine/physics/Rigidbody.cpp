#include "engine/physics/Rigidbody.h"

#include "engine/scene/Transform.h"

namespace engine {

Rigidbody::Rigidbody() { ++epoch_; }
Rigidbody::~Rigidbody() { ++epoch_; }

Vector3 Rigidbody::position() const { return transform() ? transform()->position() : Vector3::zero; }

}  // namespace engine
