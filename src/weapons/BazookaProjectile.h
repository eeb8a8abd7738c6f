#pragma once
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/EngineEvents.h"
#include "weapons/Explosion.h"
#include "weapons/IRadius.h"
#include "weapons/Projectile.h"

namespace engine {
class CapsuleCollider;
class Collider;
class GameObject;
}  // namespace engine

namespace Tolvern {
class SoundHolder;
class SoundPosSource;
namespace Pool {
class BaseSplashPool;
}
}  // namespace Tolvern

// Flies the rocket from its start to its end point on a designed curve: a constant-speed start
// up to the normalised time F, then an even acceleration that brings a rocket aimed at the
// maximum distance to its end at time 1, with a sine-shaped lift of _heightOffset (below the
// straight line between F and 2F). Needs 0 < _startSpeed < 1 and 0 <= F < 1; with F = 0 there
// is no lift.
class BazookaProjectileMover : public engine::Behaviour {
public:
    // --- template values
    engine::Transform* _projectileTransform = nullptr;
    float _moveSpeed = 1;
    float _startSpeed = 0.5f;      // S: fraction of the maximum path per unit of normalised time
    float _startForceTime = 0.3f;  // F
    float _heightOffset = 1;
    bool _enableFire = false;
    float _fireStartTime = 0.2f;
    engine::GameObject* _fire = nullptr;

    // Start, end and maximum distance; the start-to-end distance must be above 0.
    void SetProperties(engine::Vector3 start, engine::Vector3 end, float maxDistance);
    // One frame of flight; the progress u, exactly 1 at the end.
    float Move();

    // The path fraction at normalised time t, and the time the rocket reaches its end.
    float PathAt(float t) const;
    float MoveDuration() const { return _moveDuration; }
    bool IsFireActive() const { return _isFireActive; }

protected:
    void OnDisable() override;

private:
    engine::Vector3 _startPosition, _endPosition;
    float _maxDistance = 1;
    float _currentDistance = 0;
    float _moveDuration = 1;
    float _distancefactor = 0;
    float _moveFactor = 0;
    float _time = 0;
    bool _isFireActive = false;
    engine::Vector3 _previousPosition;
};

namespace Tolvern::Weapon {

// The rocket: armed at the barrel, it flies its curve to the aimed point and explodes there, or
// at its first trigger contact with a game layer on the way (platform, scenery, character,
// tower, turret, royal-battle box). The blast paints and damages what is near (Blast).
class BazookaProjectile : public Projectile, public IRadius {
public:
    // --- template values
    ::Tolvern::SoundHolder* _sounds = nullptr;
    ::Tolvern::Pool::BaseSplashPool* _splashPool = nullptr;
    BazookaProjectileMover* _mover = nullptr;
    engine::Collider* _smallCollider = nullptr;  // the contact collider (a trigger), on while flying
    int _collideLayer = 0;                        // layers of the blast
    EngineEventVector3 _onExplode;
    EngineEventColor _onSetColor;

    engine::Event<BazookaProjectile*> OnComplete;

    // Places the rocket at `start` facing `end` and arms it. An end equal to the start, or a
    // point that is not a number, cannot be flown: the rocket is refused with an error line and
    // goes straight back to its pool (false).
    bool Activate(engine::Vector3 start, engine::Vector3 end, float radius, float maxDistance);
    // Starts the flight of an armed rocket.
    void Launch();
    bool IsFlying() const { return _isFly; }

    // Projectile
    float Damage() override { return _damage; }
    void SetTeam(::Tolvern::Team team) override;
    void SetDamage(float damage) override { _damage = damage; }
    float Radius() override { return _radius; }
    // Ends the rocket: collider off, flight sound stopped, the blast, OnComplete, OnDied. A
    // rocket already ended does nothing.
    void Disable() override;

protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    inline static BlastBuffer _collidedObjects{};  // scratch of one blast, shared by all rockets
    bool _isFly = false;
    bool _armed = false;
    ::Tolvern::SoundPosSource* _sound = nullptr;
    float _damage = 0;
    float _radius = 0;
};

}  // namespace Tolvern::Weapon

// Raises its event with the other collider when a trigger contact begins on its capsule;
// enabling and disabling it switch the capsule.
class CollisionRetranslator : public engine::Behaviour {
public:
    engine::CapsuleCollider* _collider = nullptr;
    Tolvern::Weapon::EngineEventCollider _onTriggerEnter;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

// A placeholder of the rocket's blast volume: it keeps its transform and radius and does nothing.
class BazookaProjectileExplosionCollider : public engine::Behaviour {
public:
    float _radius = 0;
    void Activate() {}
    void DisableCollisions() {}
    void Collide() {}

protected:
    void Awake() override;

private:
    engine::Transform* _transform = nullptr;
};
