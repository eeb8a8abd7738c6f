#pragma once
// A character controller: an upright capsule moved by code, colliding and sliding against the
// solid colliders of the layers its own layer collides with, by convex sweeps in the collision
// world. It is itself a collider in that world (rays and overlaps see it, other controllers
// collide with it) while it is enabled, its object active and `detectCollisions` on.
//
// Rules of Move (docs/engine.md, "Character controller"):
//  - a motion shorter than minMoveDistance, or not finite, is ignored (not finite: one warning
//    per controller); the flags of an ignored move are None and isGrounded keeps its value;
//  - first the capsule gets out of any solid collider it overlaps, along the deepest
//    contact's normal, at most kMaxDepenetration rounds (an enlarged capsule thus leaves the
//    geometry the way it came in, never through a wall);
//  - then at most kMaxSlideIterations sweeps: move to skinWidth short of the first hit, take
//    the hit's flag (normal.y > 0.01 Below, < -0.01 Above, else Sides), and slide the rest of
//    the motion along the hit plane; a surface steeper than slopeLimit slides as a vertical
//    wall and the rest loses its upward part;
//  - step-up, only when the previous Move ended grounded: a sideways hit is retried as a sweep
//    up by stepOffset, across, and down again; it is taken when the down sweep lands at most
//    stepOffset above the ground the capsule stood on, on a face no steeper than slopeLimit
//    (landing on the edge of such a face counts: a slow walk climbs over the edge in several
//    frames), else the plain slide stands;
//  - isGrounded: the last Move collided Below.
// The capsule is centred at position + center in world axes and is not scaled by the
// transform. A write to the transform teleports it.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// Bits of a Move's result; CollisionFlags::Below etc.
struct CollisionFlags {
    enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

struct ControllerShape;

class CharacterController : public Collider {
public:
    static constexpr int kMaxSlideIterations = 5;
    static constexpr int kMaxDepenetration = 4;

    CharacterController();
    ~CharacterController() override;

    Vector3 center() const { return center_; }
    void center(Vector3 c);
    float radius() const { return radius_; }
    void radius(float r);
    float height() const { return height_; }
    void height(float h);
    float skinWidth() const { return skinWidth_; }
    void skinWidth(float w) { skinWidth_ = w < 0 ? 0 : w; }
    float stepOffset() const { return stepOffset_; }
    void stepOffset(float s) { stepOffset_ = s < 0 ? 0 : s; }
    float slopeLimit() const { return slopeLimit_; }
    void slopeLimit(float degrees);
    float minMoveDistance() const { return minMoveDistance_; }
    void minMoveDistance(float d) { minMoveDistance_ = d < 0 ? 0 : d; }

    // Others pass through it while off; its own moves still collide.
    bool detectCollisions() const { return detectCollisions_; }
    void detectCollisions(bool on);

    // Moves by `motion`, colliding and sliding; returns the flags of the hits on the way.
    int Move(Vector3 motion);
    // Moves by speed.xz · deltaTime (speed.y ignored) plus a fall under Physics::gravity whose
    // speed builds while airborne and resets on the ground. Returns isGrounded.
    bool SimpleMove(Vector3 speed);

    // Towards triggers it counts as a kinematic body.
    bool IsController() const override { return true; }

    bool isGrounded() const { return isGrounded_; }
    int collisionFlags() const { return collisionFlags_; }
    // The last Move's actual displacement over the frame time (zero at a zero frame time).
    Vector3 velocity() const { return velocity_; }

protected:
    ShapeSize WorldShape(Vector3 scale, Vector3* offset) const override;
    bool InWorldByType() const override;

private:
    struct Sweep;
    bool SweepTest(Vector3 from, Vector3 motion, Sweep* hit) const;
    void Depenetrate(Vector3& position);
    bool TryStep(Vector3& position, Vector3 horizontal, float cosSlope, float* support);
    bool StandsOnWalkableFace(const Sweep& landing, Vector3 axis, float cosSlope) const;
    int CollisionMask() const;
    ControllerShape& Shape() const;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float skinWidth_ = 0.08f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float minMoveDistance_ = 0.001f;
    bool detectCollisions_ = true;
    bool isGrounded_ = false;
    bool warnedNonFinite_ = false;
    int collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
    Vector3 fallVelocity_{0, 0, 0};
    // The height of what the capsule stood on at the end of its last grounded Move: steps are
    // measured from it.
    float groundHeight_ = 0;
    // Where the last Move left it (none yet: never equal to a position).
    Vector3 lastEnd_{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    // The sweep capsule, rebuilt only when the size changes.
    mutable std::unique_ptr<ControllerShape> shape_;
    mutable float shapeRadius_ = -1, shapeHeight_ = -1;
};

}  // namespace engine
