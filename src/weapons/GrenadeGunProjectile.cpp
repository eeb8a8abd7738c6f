/*
 * Flies a grenade along a precomputed parabola and turns its end into a blast. Activate stores a
 * checked curve, places the grenade and arms it, Launch starts the flight, and Update then
 * advances a 0 to 1 progress value that PointAt maps to a position. Reaching 1 or touching a
 * blocking layer both lead to Disable. _armed marks a grenade that still owes a blast and _isFly
 * one that is moving, so Launch does nothing unless Activate has succeeded first.
 */
#include "weapons/GrenadeGunProjectile.h"

#include <algorithm>
#include <cmath>

#include "core/Colors/ColorHolder.h"
#include "core/Layers.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern::Weapon {

namespace {
bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

engine::Vector3 GrenadeGunProjectile::PointAt(float u) const {
    const Parabaloid::ParabaloidSettings& s = _pbdSettings;
    // Only x and z use the clamped value; the height gets u as passed. The calls here pass 0.01 or
    // a progress capped at 1.
    const float c = std::clamp(u, 0.0f, 1.0f);
    return {s.StartPosition.x + c * (s.EndPosition.x - s.StartPosition.x),
            s.StartPosition.y + Parabaloid::GetHeight(s.MaxHeight, s.HeightDiff, s.Distance, u),
            s.StartPosition.z + c * (s.EndPosition.z - s.StartPosition.z)};
}

bool GrenadeGunProjectile::Activate(const Parabaloid::ParabaloidSettings& settings, float damage, float radius) {
    // The negated comparison also refuses a NaN distance, because NaN > 1e-4f is false. Update
    // divides by this distance, so it must be positive.
    if (!(settings.Distance > 1e-4f) || !std::isfinite(settings.Distance) || !std::isfinite(settings.MaxHeight) ||
        !std::isfinite(settings.HeightDiff) || !Finite(settings.StartPosition) || !Finite(settings.EndPosition)) {
        engine::Debug::LogError("GrenadeGunProjectile: a grenade from " + settings.StartPosition.ToString() + " to " +
                                    settings.EndPosition.ToString() + " cannot fly; refused",
                                this);
        _armed = false;
        OnDied.Raise(this);  // back to its pool, no blast
        return false;
    }
    _pbdSettings = settings;
    _damage = damage;
    _radius = radius;
    engine::Transform* t = transform();
    t->SetPosition(settings.StartPosition);
    const engine::Vector3 ahead = PointAt(0.01f) - settings.StartPosition;
    if (ahead.magnitude() > 0.00001f) t->SetRotation(engine::Quaternion::LookRotation(ahead, engine::Vector3::up));
    _armed = true;
    return true;
}

void GrenadeGunProjectile::Launch() {
    if (!_armed) return;
    _isFly = true;
    if (_smallCollider) _smallCollider->enabled(true);
    _time = 0.001f;
    _previousPosition = _pbdSettings.StartPosition;
}

void GrenadeGunProjectile::DisableCollider() {
    if (_smallCollider) _smallCollider->enabled(false);
}

void GrenadeGunProjectile::SetTeam(::Tolvern::Team team) {
    OwnerTeam = team;
    if (!_meshRenderer || team == ::Tolvern::Team::Neutral || !ColorHolder::Active()) return;
    if (auto m = _meshRenderer->material()) m->SetColor("_Color", ColorHolder::RandomizedTeam(team).Gun);
}

void GrenadeGunProjectile::Update() {
    if (!_isFly) return;
    // Progress is the ground flown divided by the record's Distance: at speed 15 over a distance
    // of 30, a 0.02 s frame adds 0.01, so the flight takes about 2 s. The cap makes the exact
    // comparison with 1 below reliable.
    _time = std::min(_time + engine::Time::deltaTime() * _flySpeed / _pbdSettings.Distance, 1.0f);
    _currentPosition = PointAt(_time);
    engine::Transform* t = transform();
    t->SetPosition(_currentPosition);
    if (_time == 1.0f) {
        Disable();
        return;
    }
    const engine::Vector3 step = _currentPosition - _previousPosition;
    if (step.magnitude() > 0.00001f) t->SetRotation(engine::Quaternion::LookRotation(step, engine::Vector3::up));
    _previousPosition = _currentPosition;
}

void GrenadeGunProjectile::OnTriggerEnter(engine::Collider* other) {
    if (!_isFly || !other || IsShooters(other)) return;
    const int layer = other->gameObject()->layer();
    if (layer == Layers::PaintPlatformLayer() || layer == Layers::PaintEnvironmentLayer() ||
        layer == Layers::TowerLayer() || layer == Layers::TurretLayer())
        Disable();
}

void GrenadeGunProjectile::Disable() {
    if (!_armed) return;
    // Cleared before the blast and the events, so a nested call from a listener returns at the
    // check above instead of exploding twice.
    _armed = false;
    _isFly = false;
    if (_smallCollider) _smallCollider->enabled(false);
    Blast(this, transform()->position(), _radius, _collideLayer, _collidedObjects, _splashPool, _onExplode);
    _onComplete.Raise(this);
    OnDied.Raise(this);
}

}  // namespace Tolvern::Weapon
