/*
 * Scales a transform by a decaying sine of two full swings, ending at scale one.
 */
#include "ui/BounceAnimation.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

void BounceAnimation::Evaluate(float time) {
    const float c = engine::Mathf::Clamp01(time);
    // At c = 0.125 the sine is 1 and the power about 0.79: amplitude 0.1 gives scale 0.92.
    const float b =
        _amplitude * engine::Mathf::Pow(1 - c, 1.8f) * engine::Mathf::Sin(4 * engine::Mathf::PI * c);
    _amplitudeVector = {-b, -b, 0};
    _transform->SetLocalScale({1 - b, 1 - b, 1});
}

}  // namespace Tolvern
