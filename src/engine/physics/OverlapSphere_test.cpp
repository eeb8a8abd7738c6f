#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

// Sphere queries decide boxes and spheres exactly: touching counts, a hair beyond does not,
// whatever the box's rotation.
TEST(OverlapSphere, BoxesAndSpheresAreDecidedExactly) {
    BoxCollider box;
    box.size({2, 2, 2});
    box.SetPlacement({0, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1});  // corner along +x at 1.414
    SphereCollider ball;
    ball.radius(1);
    ball.SetPlacement({10, 0, 0}, Quaternion::identity, {1, 1, 1});
    std::array<Collider*, 4> out{};
    struct Case {
        const char* what;
        Vector3 at;
        float r;
        int count;
    } cases[] = {
        {"inside the box", {0, 0.5f, 0}, 0.1f, 1},
        {"reaching the rotated corner", {2.414f, 0, 0}, 1.0f, 1},
        {"short of the rotated corner", {2.43f, 0, 0}, 1.0f, 0},
        {"touching the ball", {8, 0, 0}, 1.0f, 1},
        {"short of the ball", {7.99f, 0, 0}, 1.0f, 0},
        {"both", {5.7f, 0, 0}, 4.4f, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Physics::OverlapSphereNonAlloc(c.at, c.r, out), c.count) << c.what;
}
