#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// A body that ends a step on a surface stays this far above it, so the next step's ray starts
// outside the surface and finds it again.
constexpr float kSkin = 1e-3f;
// Body colliders in the way are stepped over; a path through more of them than this is not
// checked further.
constexpr int kMaxBodiesInTheWay = 4;
constexpr float kRadToDeg = 57.29577951308232f;

Vector3 Divide(Vector3 a, Vector3 b) {
    auto safe = [](float v) { return v > 1e-7f ? v : 1e-7f; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}
}  // namespace

Rigidbody::Rigidbody() {
    ++epoch_;
    live_.push_back(this);
    Install();
}

Rigidbody::~Rigidbody() {
    ++epoch_;
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void Rigidbody::Install() {
    if (installed_) return;
    installed_ = true;
    // The hook stays across engine resets; bodies leave the list as they are destroyed.
    FrameLoop::AddPhaseCallback(FramePhase::FixedDynamics, [] { StepAll(Time::fixedDeltaTime()); });
}

Vector3 Rigidbody::position() const { return transform() ? transform()->position() : Vector3::zero; }

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform() ? transform()->TransformPoint(centerOfMass) : centerOfMass;
}

float Rigidbody::InverseMass() const { return 1.0f / std::max(mass, 1e-7f); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force * InverseMass(); break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity += force * InverseMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingAngularAcceleration_ += Divide(torque, inertiaTensor); break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularVelocity += Divide(torque, inertiaTensor); break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform() ? transform()->rotation() * torque : torque, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 at, float radius, float upwardsModifier, ForceMode mode) {
    if (isKinematic) return;
    Vector3 centre = worldCenterOfMass();
    float distance = (centre - at).magnitude();
    if (radius > 0 && distance >= radius) return;
    float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
    Vector3 away = (centre - (at - Vector3::up * upwardsModifier)).normalized();
    AddForce(away * strength, mode);
}

void Rigidbody::StepAll(float dt) {
    if (dt <= 0) return;
    // A body made or destroyed by a callback during the walk is not visited this step.
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->Step(dt);
}

void Rigidbody::Step(float dt) {
    Vector3 acceleration = pendingAcceleration_;
    Vector3 angularAcceleration = pendingAngularAcceleration_;
    pendingAcceleration_ = Vector3::zero;
    pendingAngularAcceleration_ = Vector3::zero;
    Transform* t = transform();
    if (isKinematic || !t || IsDestroyed() || !gameObject()->activeInHierarchy()) return;

    if (useGravity) acceleration += Physics::gravity;
    velocity += acceleration * dt;
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    angularVelocity += angularAcceleration * dt;
    angularVelocity *= std::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);

    Vector3 from = worldCenterOfMass();
    Vector3 move = velocity * dt;
    Vector3 to = from + move;
    float length = move.magnitude();
    if (length > 0) {
        int mask = LayerTable::Current().GetCollisionMask(gameObject()->layer());
        Vector3 dir = move / length;
        Vector3 origin = from;
        float left = length;
        for (int k = 0; k <= kMaxBodiesInTheWay; ++k) {
            RaycastHit hit;
            if (!Physics::Raycast(origin, dir, &hit, left, mask, QueryTriggerInteraction::Ignore)) break;
            if (hit.collider->attachedRigidbody() != nullptr) {
                // From inside that collider the next ray no longer sees it.
                origin = hit.point + dir * kSkin;
                left -= hit.distance + kSkin;
                if (left <= 0) break;
                continue;
            }
            // The rest of the step slides along the surface.
            Vector3 rest = dir * (left - hit.distance);
            rest -= hit.normal * Vector3::Dot(rest, hit.normal);
            to = hit.point + hit.normal * kSkin + rest;
            float into = Vector3::Dot(velocity, hit.normal);
            if (into < 0) {
                const Collider* own = gameObject()->GetComponent<Collider>();
                velocity -= hit.normal * into;
                // Friction takes from the sliding speed what the surface took from the speed
                // into it, times the combined friction.
                const float friction = own ? (own->friction + hit.collider->friction) / 2 : hit.collider->friction;
                const float slide = velocity.magnitude();
                if (slide > 0) velocity *= std::max(0.0f, slide + friction * into) / slide;
                // The bounce: the combined share of the speed into the surface, reflected.
                const float bounce = own ? (own->bounciness + hit.collider->bounciness) / 2 : hit.collider->bounciness;
                if (bounce > 0) velocity -= hit.normal * (into * std::min(bounce, 1.0f));
            }
            break;
        }
    }

    float turn = angularVelocity.magnitude() * dt;
    if (turn > 0)
        t->SetRotation(Quaternion::AngleAxis(turn * kRadToDeg, angularVelocity.normalized()) * t->rotation());
    // The centre of mass moves as integrated; a turn happens about it.
    t->SetPosition(t->position() + (to - worldCenterOfMass()));
}

}  // namespace engine
