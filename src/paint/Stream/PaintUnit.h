#pragma once
// One paint unit of a stream gun: an invisible trigger sphere with a flight clock. Its contacts
// go to the gun's hit handlers through OnHit; the gun hears of its collision and its return
// through IPourShooter. OnDied may be raised twice for one unit (once by the return, once by a
// collision); handlers tolerate that.
#include "core/Pools/Interface.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "weapons/IOnCollided.h"
#include "weapons/IProjectile.h"
#include "weapons/WeaponProps.h"

namespace engine {
class Collider;
class GameObject;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Tolvern {

class ITargetable;
namespace Weapon {
class IPourShooter;
}

// The unit's flight clock: 0 at the throw, 1 after half its lifetime.
class PaintUnitMover : public engine::Behaviour {
public:
    // --- template values
    float _scale = 0.6f;
    float _scaleRange = 0.1f;
    float _lifeTime = 0.7f;

    engine::Event<> OnTimeIsUp;

    void SetPosition(engine::Vector3 position);
    // Starts a flight; the path comes from the gun's pose, so the direction is not used.
    void ThrowPaint(engine::Vector3 direction);
    void StopThrow() { SetEnabled(false); }

    engine::Vector3 Position() const { return _currentPosition; }
    float FlyTime() const { return _time; }
    float MaxScale() const { return _maxScale; }
    engine::Transform* Transform() const { return _thisTransform; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Transform* _thisTransform = nullptr;
    float _maxScale = 0;
    float _time = 0;
    engine::Vector3 _currentPosition;
};

// The unit's trigger: contacts with objects on its hit layers go to its receiver.
class PaintUnitCollisions : public engine::Behaviour {
public:
    int _hitLayers = 0;
    Common::Interface<Weapon::IOnCollided> _collisionReceiver;
    engine::SphereCollider* _collider = nullptr;

    void EnableCollisions(bool enable);
    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Awake() override;
};

class PaintUnit : public engine::Behaviour, public Weapon::IProjectile, public Weapon::IOnCollided {
public:
    // --- template values
    Weapon::WeaponProps _stats;
    ::Tolvern::PaintUnitMover* _mover = nullptr;
    ::Tolvern::PaintUnitCollisions* _collisions = nullptr;

    engine::Event<PaintUnit*> OnDied;
    engine::Event<PaintUnit*, engine::GameObject*> OnHit;

    // IProjectile
    engine::Vector3 Position() override;
    const Weapon::WeaponProps& Stats() override { return _stats; }
    float Damage() override { return _damage; }
    void SetDamage(float damage) { _damage = damage; }

    ::Tolvern::PaintUnitMover* PaintUnitMover() const { return _mover; }
    ::Tolvern::PaintUnitCollisions* PaintUnitCollisions() const { return _collisions; }
    // The gun that owns the unit; null once that gun is gone.
    Weapon::IPourShooter* PourShooter() const;
    void SetPourShooter(Weapon::IPourShooter* shooter);

    // Mover and trigger together.
    void EnableUnit(bool enable);
    // Called by the hit handlers: the gun hears of it, the trigger goes off, OnDied follows.
    // The unit flies on until it is returned.
    void UnitCollided(engine::Vector3 collidePoint, ITargetable* collideTarget, bool removeOld);
    // The gun takes the unit back, then OnDied follows.
    void ReturnPantUnit();
    // IOnCollided
    void OnCollided(engine::Collider* collider) override;

protected:
    void Awake() override;

private:
    float _damage = 0;
    Weapon::IPourShooter* _pourShooter = nullptr;
    engine::Handle<engine::Object> _pourShooterObject;
};

}  // namespace Tolvern
