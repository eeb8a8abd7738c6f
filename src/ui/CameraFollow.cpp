/*
 * Keeps the follow target and derives the camera offset and the global shadow distance from one
 * remote factor.
 */
#include "ui/CameraFollow.h"

#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "platform/remote/AutoTavr.h"

namespace Tolvern {

void CameraFollow::SetFollowTransform(engine::GameObject* target) {
    _followTransform = target ? target->transform() : nullptr;
}

void CameraFollow::InitATVariables() {
    float factor = AutoTavr::GetFloat("camera_height_multiplier", 0);
    // With the default offsets, factor 0.5 gives {0, 21, -14} and shadow distance 58.5.
    _offset = engine::Vector3::Lerp(_minOffset, _maxOffset, factor);
    engine::QualitySettings::shadowDistance = 52 + 13 * factor;
}

}  // namespace Tolvern
