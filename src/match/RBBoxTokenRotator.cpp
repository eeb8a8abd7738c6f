/*
 * Sets a random yaw on enable and advances it by frame time while _rotate is on; both writes set
 * pitch and roll to 0.
 */
#include "match/RBBoxTokenRotator.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void RBBoxTokenRotator::OnEnable() {
    engine::Transform* t = _transform ? _transform : transform();
    float yaw = engine::Random::Range(0.0f, 360.0f);
    if (yaw >= 360.0f) yaw = 0;
    t->SetLocalEulerAngles({0, yaw, 0});
}

void RBBoxTokenRotator::Update() {
    if (!_rotate) return;
    engine::Transform* t = _transform ? _transform : transform();
    float yaw = t->localEulerAngles().y + engine::Time::deltaTime() * _rotateSpeed;
    // Keeps the angle small: 350 plus 20 gives 370, which becomes 10.
    if (yaw > 360.0f) yaw -= 360.0f;
    t->SetLocalEulerAngles({0, yaw, 0});
}

}  // namespace Tolvern
