/*
 * Tilts the head by a sine wave whose strength fades over time and is fed by the body's movement.
 * Update applies the tilt before it measures the movement, so a push shows from the next frame on.
 */
#include "characters/WobbleHead.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void WobbleHead::Awake() { _transform = transform(); }

void WobbleHead::Update() {
    const float dt = engine::Time::deltaTime();
    // The velocity below divides by dt, so a frame without elapsed time has to be left out.
    if (dt == 0) return;
    time += dt;
    const engine::Vector3 r = _transform->eulerAngles();
    const engine::Vector3 p = _transform->position();
    const float k = std::clamp(dt * Recovery, 0.0f, 1.0f);
    wobbleAmountToAddX = engine::Mathf::Lerp(wobbleAmountToAddX, 0, k);
    wobbleAmountToAddZ = engine::Mathf::Lerp(wobbleAmountToAddZ, 0, k);
    pulse = engine::Mathf::Sin(2 * engine::Mathf::PI * WobbleSpeed * time);
    wobbleAmountX = wobbleAmountToAddX * pulse;
    wobbleAmountZ = wobbleAmountToAddZ * pulse;
    _transform->SetEulerAngles(engine::Vector3(-wobbleAmountZ, 0, wobbleAmountX));
    velocity = (lastPos - p) / dt;
    angularVelocity = r - lastRot;
    lastPos = p;
    lastRot = r;
    // MaxWobble limits each frame's push, not the sum. With Recovery 1 and dt 0.02, full pushes of
    // 0.03 level off at 0.03 / 0.02 = 1.5.
    wobbleAmountToAddX +=
        std::clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleAmountToAddZ +=
        std::clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
}

}  // namespace Tolvern
