#pragma once
// A rigid body. A kinematic body follows its transform and is moved only by code; a dynamic one
// (isKinematic false) is moved by the engine in every fixed step: gravity when useGravity is
// set, then the forces added since the last step, then drag, then its velocities move and turn
// its transform (semi-implicit Euler). Both flags may change at any time; the next step obeys
// them. Only bodies on active objects move.
//
// Dynamic bodies meet only static solids: a step that would carry the body's centre of mass
// through a non-trigger collider without a body, on a layer its own layer collides with, ends
// at that surface and slides the rest of the way along it; the velocity into the surface is
// dropped and friction slows the slide by that loss times the colliders' combined friction;
// then the combined bounciness (the average of the body's collider and the surface's) of the
// speed into the surface comes back out along the surface normal (none with bounciness 0).
// Bodies pass through each other, and turning never collides.
//
// Contacts: a collider pairs with others only when it, or the other side, belongs to a body
// (its own object's or an ancestor's) or is a character controller. Colliders of one body do
// not pair with each other.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode {
    Force,           // builds over the next fixed step: dv = F * dt / mass
    Acceleration,    // the same without the mass: dv = F * dt
    Impulse,         // at once: dv = F / mass
    VelocityChange,  // at once: dv = F
};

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
    Vector3 angularVelocity{0, 0, 0};  // radians per second about world axes
    Vector3 centerOfMass{0, 0, 0};     // in the body's local space
    // Resistance to turning per world axis, for torques in Force and Impulse modes. Not derived
    // from the colliders: one on every axis unless set.
    Vector3 inertiaTensor{1, 1, 1};

    Vector3 position() const;
    Vector3 worldCenterOfMass() const;

    // Kinematic bodies ignore forces and torques, as they ignore gravity.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // The torque in the body's local axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position` moved down by `upwardsModifier`, with `force` at the
    // explosion falling off linearly to nothing at `radius` (measured from `position` to the
    // centre of mass; a radius of 0 pushes with the whole force at any distance). It acts at the
    // centre of mass, so it never turns the body; a body exactly at the push point is not moved.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // One fixed step of `dt` seconds for every dynamic body (the frame loop runs it in each
    // fixed step; tests may too).
    static void StepAll(float dt);

    // Counts bodies made and destroyed, so colliders can keep their attachedRigidbody answer.
    static uint64_t Epoch() { return epoch_; }

private:
    void Step(float dt);
    float InverseMass() const;

    Vector3 pendingAcceleration_{0, 0, 0};
    Vector3 pendingAngularAcceleration_{0, 0, 0};

    static void Install();
    static inline uint64_t epoch_ = 1;
    // Every live body, in creation order; each adds and removes itself.
    static inline std::vector<Rigidbody*> live_;
    static inline bool installed_ = false;
};

}  // namespace engine
