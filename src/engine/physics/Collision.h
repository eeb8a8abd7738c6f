#pragma once
// What a solid contact hands to OnCollisionEnter/Stay/Exit: the other side of the pair.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    // Bodies are not simulated yet, so nothing moves them against each other.
    Vector3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
