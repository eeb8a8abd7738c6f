/*
 * Paints strips under a roller head while the gun is activated and painting. StartAim records
 * where the head is; each Update then tilts the head to the ground, turns the cylinder by the
 * distance travelled and, once per _drawFrequency, passes the tilt to the collider. The collider
 * lays one line along the barrel and draws it on the paintable surfaces its overlap box finds.
 * Init has to come first, since the tilt needs the radius worked out there.
 */
#include "weapons/PaintRoller.h"

#include <algorithm>
#include <cmath>

#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/IComponentsCache.h"
#include "paint/ColorPainter.h"
#include "paint/IShapesPainter.h"
#include "paint/LineShape.h"
#include "paint/PaintManager.h"
#include "paint/PaintableObject.h"
#include "paint/PaintablePlatform.h"

namespace Tolvern::Weapon {

// --- the gun

void PaintRoller::Init() {
    if (_isInitialized) return;
    Weapon::Init();
    if (_collider) _collider->Init();
    if (_rollerRotator) _rollerRotator->Init();
}

void PaintRoller::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    if (_collider) _collider->_team = team;
}

void PaintRoller::StartAim() {
    _isPaint = true;
    // The first strip comes one full _drawFrequency after the aim starts.
    _drawTime = 0;
    if (_rollerRotator) _rollerRotator->StartRotate();
}

void PaintRoller::Update() {
    if (!IsActivated() || !_isPaint || !_rollerRotator || !_collider) return;
    // Runs before Paint, so a strip uses the angle measured in the same frame.
    _rollerRotator->CalculateAngle();
    _rollerRotator->Rotate(transform()->right());
    _drawTime = std::min(_drawTime + engine::Time::deltaTime(), _drawFrequency);
    // The clamp above ends on exactly _drawFrequency, so equality is a sound test; time beyond it
    // is dropped.
    if (_drawTime == _drawFrequency) {
        _drawTime = 0;
        _collider->Paint(_radius, _damage, _rollerRotator->Angle());
    }
}

// --- the head and the cylinder

void RollerRotator::Init() {
    if (!_rayPointTransform || !_rollerTransform) return;
    // CalculateAngle divides by this length and leaves the head alone while it is 0.
    _radius = (_rayPointTransform->position() - _rollerTransform->position()).magnitude() - _rollerRadius;
}

engine::Vector3 RollerRotator::StartPoint() const {
    const engine::Vector3 probe = _rayPointTransform ? _rayPointTransform->position() : engine::Vector3::zero;
    const float headY = _rollerTransform ? _rollerTransform->position().y : probe.y;
    // Takes the height from the head, not the probe, so the head's own tilt doesn't alter the
    // distance the ray measures.
    return {probe.x, headY, probe.z};
}

void RollerRotator::StartRotate() {
    if (_rayPointTransform) {
        const engine::Vector3 p = _rayPointTransform->position();
        // Recorded at the start of a drag, so the way walked since the last one doesn't spin the
        // cylinder. Height is left out here and in Rotate, so only level travel counts.
        _previousPosition = {p.x, 0, p.z};
    }
    if (_rollerCylinderTransform) {
        float x = std::fmod(_rollerCylinderTransform->localEulerAngles().x, 360.0f);
        _currentXRotation = x < 0 ? x + 360 : x;
    }
}

void RollerRotator::CalculateAngle() {
    if (!_rollerTransform || _radius == 0) return;
    // With no ground within 10 units the head keeps its last angle.
    if (!engine::Physics::Raycast(StartPoint(), engine::Vector3::down, &_hit, 10, _layer)) return;
    // Ground at exactly _rollerRadius gives 0. With _rollerRadius 0.5, _radius 2 and a hit at 1.5,
    // the angle is atan(1 / 2), about 26.6 degrees.
    _currentAngle = std::atan((_hit.distance - _rollerRadius) / _radius) * engine::Mathf::Rad2Deg;
    const engine::Quaternion goal = engine::Quaternion::Euler(0, -_currentAngle, 0);
    // At 60 frames a second t is about 0.67; a frame of 1/40 s or longer goes straight to the
    // goal.
    const float t = std::clamp(engine::Time::deltaTime() * 40, 0.0f, 1.0f);
    _rollerTransform->SetLocalRotation(engine::Quaternion::Lerp(_rollerTransform->localRotation(), goal, t));
}

void RollerRotator::Rotate(engine::Vector3 direction) {
    if (!_rayPointTransform) return;
    const engine::Vector3 p = _rayPointTransform->position();
    const engine::Vector3 now(p.x, 0, p.z);
    const engine::Vector3 travel = now - _previousPosition;
    const float d = travel.magnitude();
    const engine::Vector3 u = d > 0.00001f ? travel / d : engine::Vector3::zero;
    // The dot product signs the turn: travel along direction adds to it, travel against it
    // subtracts, and sideways travel leaves it unchanged.
    _currentXRotation += _rotateSpeed * d * engine::Vector3::Dot(direction, u);
    if (_currentXRotation >= 360) _currentXRotation -= 360;
    if (_rollerCylinderTransform) _rollerCylinderTransform->SetLocalRotation(engine::Quaternion::Euler(_currentXRotation, 0, 90));
    _previousPosition = now;
}

// --- the strips

void RollerCollider::Paint(float radius, float, float rollerAngle) {
    _radius = radius;
    if (!_barrel) return;
    // Set before the position and up axis are read, because the strip is laid along that axis.
    _barrel->SetLocalRotation(engine::Quaternion::Euler(180, rollerAngle, 0));
    const engine::Vector3 start = _barrel->position(), up = _barrel->up();
    // Halfway along the strip, and lowered so the box takes in surfaces beneath the barrel.
    const engine::Vector3 centre = start + up * (_lenght / 2) + engine::Vector3(0, -2, 0);
    const int n = engine::Physics::OverlapBoxNonAlloc(centre, engine::Vector3(2, _lenght, 6), _collidedObjects,
                                                      _barrel->rotation(), _collideLayer);
    Paint::ColorPainter* painter = PaintManager::ColorPainter();
    const engine::Vector3 end = start + up * _lenght;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = _collidedObjects[static_cast<std::size_t>(i)]->gameObject();
        // Cleared so the reused buffer doesn't hold on to a collider that may be gone by the next
        // strip.
        _collidedObjects[static_cast<std::size_t>(i)] = nullptr;
        const int layer = go->layer();
        const bool platform = layer == Layers::PaintPlatformLayer();
        if (!platform && layer != Layers::PaintEnvironmentLayer()) continue;
        // The layer decides which cache is asked; an object that its cache doesn't know is skipped
        // below.
        PaintableObject* paintable = platform ? static_cast<PaintableObject*>(Game::Cache().Platforms().Get(go))
                                              : Game::Cache().Paintables().Get(go);
        if (!paintable || !paintable->PaintableRenderer() || !painter) continue;
        // Built inside the loop, so RandomizedTeam is asked again for each surface.
        const Paint::LineShape shape(start, end, _radius, ColorHolder::RandomizedTeam(_team, false).PaintMask, 1,
                                     _rollerHardness);
        painter->Lines().AddShapeToDrawInstant(paintable->PaintableRenderer(), shape);
        if (platform) PaintManager::AddWave(paintable->PaintableRenderer(), start, end, _radius);
    }
}

}  // namespace Tolvern::Weapon
