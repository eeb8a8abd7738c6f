/*
 * Runs a paint unit's flight clock and passes its contacts and its end on to the gun. A throw
 * resets the clock and enables the mover; when time is up the mover stops itself and raises
 * OnTimeIsUp, which leads to ReturnPantUnit. Contacts take another path: the trigger filters them
 * by layer, the receiver raises OnHit, and a subscriber may answer with UnitCollided.
 */
#include "paint/Stream/PaintUnit.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/IPourShooter.h"

namespace Tolvern {

void PaintUnitMover::Awake() {
    _thisTransform = transform();
    SetEnabled(false);
}

void PaintUnitMover::SetPosition(engine::Vector3 position) {
    _thisTransform->SetPosition(position);
    _currentPosition = position;
}

void PaintUnitMover::ThrowPaint(engine::Vector3) {
    _maxScale = _scale + engine::Random::Range(-_scaleRange, _scaleRange);
    _time = 0;
    SetEnabled(true);
}

// The factor 2 ends the flight at half of _lifeTime: 0.7 gives about 0.35 s. The clamp makes the
// last value exactly 1, which LateUpdate's equality test relies on.
void PaintUnitMover::Update() { _time = std::min(_time + 2.0f * engine::Time::deltaTime() / _lifeTime, 1.0f); }

void PaintUnitMover::LateUpdate() {
    // The path job moves the transform without SetPosition, so the copy that Position() returns is
    // refreshed here.
    _currentPosition = _thisTransform->position();
    if (_time == 1.0f) {
        // Disabled before the event, so a handler that enables the mover again is not overruled
        // afterwards.
        SetEnabled(false);
        OnTimeIsUp.Raise();
    }
}

void PaintUnitCollisions::Awake() {
    if (!_collider) _collider = GetComponent<engine::SphereCollider>();
    if (_collider) {
        _collider->enabled(false);
        // Made with the pool at set-up, first switched on in play.
        _collider->ReserveWorldEntry();
    }
}

void PaintUnitCollisions::EnableCollisions(bool enable) {
    if (_collider) _collider->enabled(enable);
}

void PaintUnitCollisions::OnTriggerEnter(engine::Collider* other) {
    if (!other || !engine::LayerMask::Contains(_hitLayers, other->layer())) return;
    if (Weapon::IOnCollided* receiver = _collisionReceiver.get()) receiver->OnCollided(other);
}

void PaintUnit::Awake() {
    if (!_mover) _mover = GetComponent<::Tolvern::PaintUnitMover>();
    if (!_collisions) _collisions = GetComponent<::Tolvern::PaintUnitCollisions>();
    if (_mover) _mover->OnTimeIsUp.Add(this, &PaintUnit::ReturnPantUnit);
    // The gun's hit handlers subscribe at every throw (one each; room for a second).
    OnHit.Reserve(2);
    OnDied.Reserve(2);
}

engine::Vector3 PaintUnit::Position() { return _mover ? _mover->Position() : transform()->position(); }

Weapon::IPourShooter* PaintUnit::PourShooter() const { return _pourShooterObject.Get() ? _pourShooter : nullptr; }

// The interface pointer cannot tell when its gun is destroyed, so a handle to the same object is
// kept beside it. A shooter that is not an engine::Object leaves the handle null, and
// PourShooter() then returns null.
void PaintUnit::SetPourShooter(Weapon::IPourShooter* shooter) {
    _pourShooter = shooter;
    _pourShooterObject = dynamic_cast<engine::Object*>(shooter);
}

void PaintUnit::EnableUnit(bool enable) {
    if (_mover) _mover->SetEnabled(enable);
    if (_collisions) _collisions->EnableCollisions(enable);
}

void PaintUnit::UnitCollided(engine::Vector3 collidePoint, ITargetable* collideTarget, bool removeOld) {
    if (Weapon::IPourShooter* gun = PourShooter()) gun->PaintUnitCollided(this, collidePoint, collideTarget, removeOld);
    if (_collisions) _collisions->EnableCollisions(false);
    OnDied.Raise(this);
}

void PaintUnit::ReturnPantUnit() {
    if (Weapon::IPourShooter* gun = PourShooter()) gun->ReturnPaintUnit(this, true);
    OnDied.Raise(this);
}

void PaintUnit::OnCollided(engine::Collider* collider) {
    if (collider) OnHit.Raise(this, collider->gameObject());
}

}  // namespace Tolvern
