/*
 * Flies a rocket from the barrel to its aimed point and ends it in a blast. Activate places and
 * arms the rocket and hands the path to the mover, Launch opens the flight, and Update then
 * advances the mover until it reports 1. Arrival and a trigger contact both lead to Disable, which
 * runs once per arming. The rocket is pooled, so whatever a flight switches on must be reset
 * before the next one.
 */
#include "weapons/BazookaProjectile.h"

#include <algorithm>
#include <cmath>

#include "core/Colors/ColorHolder.h"
#include "core/Layers.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/SoundHolder.h"
#include "ui/sound/SoundPosSource.h"

namespace {
constexpr float kPi = 3.1415927f;

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// --- the mover

void BazookaProjectileMover::SetProperties(engine::Vector3 start, engine::Vector3 end, float maxDistance) {
    _startPosition = start;
    _endPosition = end;
    _maxDistance = maxDistance;
    // Move takes its heading from the step since this position, so the transform must already
    // stand at the start, as Activate arranges.
    _previousPosition = _projectileTransform ? _projectileTransform->position() : start;
    const float S = _startSpeed, F = _startForceTime;
    _currentDistance = (start - end).magnitude();
    _distancefactor = _currentDistance / _maxDistance;
    const float rest = 1 - F;
    // Solves PathAt(1) = 1 for the acceleration, which reduces to 2(1 - S) / (1 - F)². With S =
    // 0.5 and F = 0.3 that is about 2.04.
    _moveFactor = 2 * (1 / (rest * rest) - F * S / (rest * rest) - S / rest);
    const float d = _distancefactor, a = _moveFactor;
    // The end lies within the constant-speed phase, or there is no acceleration to divide by: with
    // S = 0.5, a path of 0.1 takes 0.2.
    if (d <= S * F || a <= 0) {
        _moveDuration = d / S;
    } else {
        const float b = S - a * F;
        // The later root of PathAt(t) = d. For half the maximum distance, S = 0.5 and F = 0.3 it
        // gives about 0.69. The max keeps rounding from putting a negative number under the root.
        _moveDuration = (std::sqrt(std::max(b * b - 2 * a * (a * F * F / 2 - d), 0.0f)) - b) / a;
    }
    _time = 0;
}

float BazookaProjectileMover::PathAt(float t) const {
    const float S = _startSpeed, F = _startForceTime;
    if (t <= F) return S * t;
    return S * F + S * (t - F) + _moveFactor * (t - F) * (t - F) / 2;
}

float BazookaProjectileMover::Move() {
    // Dividing by the duration makes short shots finish sooner at the same pace. The cap yields
    // exactly 1.0f, which Update compares against.
    _time = std::min(_time + engine::Time::deltaTime() * _moveSpeed / _moveDuration, 1.0f);
    const float t = _moveDuration * _time;
    // PathAt counts in maximum distances; dividing by this shot's share turns that into a fraction
    // of its own path. At d = 0.5, 0.15 becomes 0.3.
    const float p = std::clamp(PathAt(t) / _distancefactor, 0.0f, 1.0f);
    const float F = _startForceTime;
    // No lift without a first phase: its sine would divide by zero.
    const float lift = F > 0 ? std::max(1 - t * t, 0.0f) * _heightOffset * std::sin(kPi * t / F) : 0;
    const engine::Vector3 position = engine::Vector3::Lerp(_startPosition, _endPosition, p) + engine::Vector3::up * lift;
    if (_projectileTransform) {
        _projectileTransform->SetPosition(position);
        const engine::Vector3 step = position - _previousPosition;
        // A step too short to give a direction keeps the heading.
        if (step.magnitude() > 0.00001f)
            _projectileTransform->SetRotation(engine::Quaternion::LookRotation(step.normalized(), engine::Vector3::up));
    }
    _previousPosition = position;
    if (!_isFireActive && _time >= _fireStartTime) {
        if (_enableFire && _fire) _fire->SetActive(true);
        // Set even when the fire is disabled, so this block runs once per flight; OnDisable clears
        // it for the next.
        _isFireActive = true;
    }
    return _time;
}

void BazookaProjectileMover::OnDisable() {
    if (_fire) _fire->SetActive(false);
    _isFireActive = false;
}

namespace Tolvern::Weapon {

// --- the rocket

bool BazookaProjectile::Activate(engine::Vector3 start, engine::Vector3 end, float radius, float maxDistance) {
    // Written as a negated comparison so that a NaN maximum is refused along with zero and
    // negative ones.
    if (!Finite(start) || !Finite(end) || !std::isfinite(radius) || !(maxDistance > 0) ||
        (end - start).magnitude() < 1e-4f) {
        engine::Debug::LogError("BazookaProjectile: a rocket from " + start.ToString() + " to " + end.ToString() +
                                    " cannot fly; refused",
                                this);
        _armed = false;
        OnDied.Raise(this);  // back to its pool, no blast
        return false;
    }
    _radius = radius;
    engine::Transform* t = transform();
    t->SetPosition(start);
    t->SetRotation(engine::Quaternion::LookRotation(end - start, engine::Vector3::up));
    if (_mover) _mover->SetProperties(start, end, maxDistance);
    if (_sound) _sound->StopSound();
    _sound = _sounds ? _sounds->PlayBazookaProjectileFlySound((start + end) * 0.5f) : nullptr;
    _armed = true;
    return true;
}

void BazookaProjectile::Launch() {
    if (!_armed) return;
    if (_smallCollider) _smallCollider->enabled(true);
    _isFly = true;
}

void BazookaProjectile::SetTeam(::Tolvern::Team team) {
    OwnerTeam = team;
    if (team != ::Tolvern::Team::Neutral && ColorHolder::Active())
        _onSetColor.Invoke(ColorHolder::RandomizedTeam(team).Gun);
}

void BazookaProjectile::Update() {
    if (!_isFly || !_mover) return;
    if (_mover->Move() == 1.0f) Disable();
}

void BazookaProjectile::OnTriggerEnter(engine::Collider* other) {
    // Contacts before Launch or after the end are ignored, as _isFly is false then.
    if (!_isFly || !other || IsShooters(other)) return;
    if ((Layers::AllLayersMask() & (1 << other->gameObject()->layer())) != 0) Disable();
}

void BazookaProjectile::Disable() {
    if (!_armed) return;
    // Cleared before the blast and the events, so that anything they trigger cannot end the rocket
    // a second time.
    _armed = false;
    _isFly = false;
    if (_smallCollider) _smallCollider->enabled(false);
    if (_sound) {
        _sound->StopSound();
        _sound = nullptr;
    }
    Blast(this, transform()->position(), _radius, _collideLayer, _collidedObjects, _splashPool, _onExplode);
    OnComplete.Raise(this);
    // Raised last, since it returns the rocket to its pool.
    OnDied.Raise(this);
}

}  // namespace Tolvern::Weapon

// --- scene helpers

void CollisionRetranslator::OnEnable() {
    if (_collider) _collider->enabled(true);
}

void CollisionRetranslator::OnDisable() {
    if (_collider) _collider->enabled(false);
}

void CollisionRetranslator::OnTriggerEnter(engine::Collider* other) {
    // Passed on unfiltered: listeners have to test layer or owner themselves.
    _onTriggerEnter.Invoke(other);
}

void BazookaProjectileExplosionCollider::Awake() {
    _transform = transform();
}
