#pragma once
// The ground end point the bazooka and grenade aims share: a distance along the shooter's
// forward direction dropped onto the ground below it.
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Tolvern::Weapon::TrajectoryGround {

// The bots' end point: the point `distance` ahead of the shooter, its height from a ray cast
// from 10 above it, 30 down; a miss keeps the height of `end`.
engine::Vector3 EndPosition(engine::Transform* shooter, float distance, engine::Vector3 end, int layerMask,
                            engine::RaycastHit* hit);

// The player's end point: as the bots' but first clamped into the camera's view, `offset` inside
// the edges at the point's depth, and dropped by a ray from 20 above, 40 down. The clamp suits a
// camera whose view's top edge lies toward -x and left edge toward -z (the level camera); with
// others the first test of each axis wins. Without a camera the point is not clamped.
engine::Vector3 EndPositionWithClamp(engine::Transform* shooter, float distance, engine::Vector3 end, int layerMask,
                                     engine::Camera* camera, float offset, engine::RaycastHit* hit);

}  // namespace Tolvern::Weapon::TrajectoryGround
