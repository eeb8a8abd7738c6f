#include "ui/CameraFollow.h"

#include "engine/scene/GameObject.h"

namespace Tolvern {

void CameraFollow::SetFollowTransform(engine::GameObject* target) {
    _followTransform = target ? target->transform() : nullptr;
}

}  // namespace Tolvern
