/*
 * Drives a material's time value and a physics roller from per-frame updates. The clock notes its
 * start and looks up the property in OnEnable, then Update writes the time passed since. The
 * roller finds its body in Awake, and without one its Update does nothing.
 */
#include "ui/motion/WorldMovers.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void BackgroundTimer::OnEnable() {
    _since = engine::Time::timeAsDouble();
    _propId = engine::Shader::PropertyToID(_timeProp);
}

void BackgroundTimer::Update() {
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    if (auto material = renderer->sharedMaterial())
        material->SetFloat(_propId, static_cast<float>(engine::Time::timeAsDouble() - _since));
}

void ValikRotator::Awake() {
    _body = gameObject()->GetComponent<engine::Rigidbody>();
    if (_body) _body->centerOfMass = {0, 0, 0};
}

void ValikRotator::Update() {
    if (!_body) return;
    _body->AddRelativeTorque({100, 0, 0});
    // The body's position is read from this transform, so it always sits where the object is.
    engine::Transform* t = transform();
    // Angles are read as 0..360, so a lower limit of -30 is compared as 330. The split at 180
    // expects a minimum between -180 and 0 and a maximum between 0 and 180.
    const float x = t->localEulerAngles().x;  // 0..360
    if (x > 180 && x < _minRotation + 360)
        t->SetLocalEulerAngles({_minRotation, 0, 0});
    else if (x < 180 && x > _maxRotation)
        t->SetLocalEulerAngles({_maxRotation, 0, 0});
}

}  // namespace Tolvern
