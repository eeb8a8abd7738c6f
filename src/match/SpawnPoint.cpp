/*
 * Reads the pose from the transform on each call, so a point that was moved reports its new place.
 */
#include "match/SpawnPoint.h"

#include "engine/scene/Transform.h"

namespace Tolvern {

engine::Vector3 SpawnPoint::Position() const {
    return transform()->position();
}
engine::Quaternion SpawnPoint::Rotation() const {
    return transform()->rotation();
}
engine::Vector3 SpawnPoint::Right() const {
    return transform()->right();
}

}  // namespace Tolvern
