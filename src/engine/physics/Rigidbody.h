#pragma once
// A rigid body. Dynamics are not simulated yet: every body follows its transform, as a
// kinematic one does, and its values are kept for the game to read. What a body changes now is
// contacts: a collider pairs with others only when it, or the other side, belongs to a body
// (its own object's or an ancestor's) or is a character controller. Colliders of one body do
// not pair with each other.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};
    Vector3 centerOfMass{0, 0, 0};

    Vector3 position() const;

    // Counts bodies made and destroyed, so colliders can keep their attachedRigidbody answer.
    static uint64_t Epoch() { return epoch_; }

private:
    static inline uint64_t epoch_ = 1;
};

}  // namespace engine
