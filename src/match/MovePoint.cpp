/*
 * Gives a roaming point's position straight from its transform.
 */
#include "match/MovePoint.h"

#include "engine/scene/Transform.h"

namespace Tolvern {

engine::Vector3 MovePoint::Position() const {
    return transform()->position();
}

}  // namespace Tolvern
