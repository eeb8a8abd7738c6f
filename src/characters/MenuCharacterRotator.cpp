/*
 * Turns the model by yaw on request and, unless the player holds it, eases it back to the current
 * rest rotation.
 */
#include "characters/MenuCharacterRotator.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void MenuCharacterRotator::Awake() {
    _transfrom = transform();
    _shopRotation = engine::Quaternion::Euler(_inShopRotation);
    _menuRotation = engine::Quaternion::Euler(_inMenuRotation);
    _defaultRotation = _menuRotation;
}

void MenuCharacterRotator::OnRotate(float offset) {
    engine::Vector3 e = _transfrom->localEulerAngles();
    e.y += offset;
    _transfrom->SetLocalEulerAngles(e);
}

void MenuCharacterRotator::Update() {
    if (_isRotateByPlayer) return;
    engine::Quaternion now = _transfrom->localRotation();
    // Within about 0.16 degrees counts as arrived.
    if (engine::Quaternion::Dot(now, _defaultRotation) > 0.999999f) return;
    // At 60 frames a second this covers a sixth of the remaining turn; the cap stops a long frame
    // from overshooting.
    _transfrom->SetLocalRotation(
        engine::Quaternion::Lerp(now, _defaultRotation, std::min(engine::Time::deltaTime() * 10, 1.0f)));
}

}  // namespace Tolvern
