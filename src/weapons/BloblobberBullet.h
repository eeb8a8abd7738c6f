#pragma once
#include <deque>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "weapons/IRadius.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileSpawner.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Tolvern {
class ICharacter;
class MeshChanger;
namespace Pool {
class BaseSplashPool;
}
}  // namespace Tolvern

// Stretches the blob's mesh along its vertical motion, once per physics step.
class BloblobberBulletStretcher : public engine::Behaviour {
public:
    Tolvern::MeshChanger* _meshChanger = nullptr;
    engine::Transform* _transform = nullptr;
    float _stretchFactor = 0.2f;  // must not be 0
    float _maxStretch = 1;

    void StartStretch();
    // amount = min(|dy| / _stretchFactor, _maxStretch), along the normalised move.
    void UpdateStretch();
    void StopStretch();
    float StretchAmount() const { return _stretchAmount; }

private:
    engine::Vector3 _previousPosition;
    engine::Vector3 _stretchVector;
    float _stretchAmount = 0;
};

namespace Tolvern::Weapon {

class ProjectilePool;

// The blob guns' paint blob: a pooled projectile with a physics body. Pushed out of the barrel,
// it bounces on the level, each landing on a paintable surface reporting a hit (paint) and a
// splash, until _collisionAmount bounces have splashed; the next landing ends it with a final
// splash. A character (trigger contact) or a layer of _damagOnCollision ends it at once with a
// hit; its life time ends it silently, so a blob that falls off the level is never leaked.
class BloblobberBullet : public Projectile, public IRadius {
public:
    // --- template values
    int _damagOnCollision = 0;
    ::Tolvern::Pool::BaseSplashPool* _splashPool = nullptr;
    BloblobberBulletStretcher* _stretcher = nullptr;
    ::Tolvern::MeshChanger* _meshChanger = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    float _collisionAmount = 2;
    float _lifeTime = 4;
    float _radius = 4;

    // Projectile
    float Damage() override { return _damage; }
    void SetTeam(::Tolvern::Team team) override;
    void SetPosition(engine::Vector3 position) override;
    // Stores the launch as Velocity, pushes the body with it once (a force over one physics
    // step) and starts the stretch.
    void SetDirection(engine::Vector3 direction) override;
    void SetDamage(float damage) override { _damage = damage; }
    float Radius() override { return _radius; }

    // The damage, and contacts allowed; direction and force are not used.
    void ShootBullet(engine::Vector3 direction, float force, float damage);
    void AllowContacts(bool allow) { _enableCollision = allow; }
    bool ContactsAllowed() const { return _enableCollision; }
    int Bounces() const { return _collisionIteration; }
    // Shows the blob at rest (no caller in the game).
    void Activate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void End();
    void SplashBelow();
    float _time = 0;
    int _collisionIteration = 0;
    float _damage = 0;
    bool _enableCollision = false;
};

// Launches a blob from the barrel along its forward axis, spread by up to _directionRange on
// each axis and pushed with _shootForce +- _forceRange.
class BloblobberProjectileSpawner : public ProjectileSpawner {
public:
    engine::Transform* _barrelTransform = nullptr;
    ProjectilePool* _projectilePool = nullptr;
    float _shootForce = 600;
    float _directionRange = 0;
    float _forceRange = 0;

    Projectile* SpawnProjectile() override;
};

// A queue pool of blobs whose clearing destroys one blob per frame (no part of the game uses
// it; kept for tools that make many blobs at once).
class BloblobberBulletPool {
public:
    void GenerateBullets(engine::GameObject* bulletTemplate, engine::Transform* parent, int count,
                         ::Tolvern::ICharacter* owner, engine::Behaviour* runner);
    BloblobberBullet* RequestBullet();
    void ReturnItem(BloblobberBullet* bullet);
    // Every handed-out blob back and deactivated, then one destroyed per frame on the runner.
    void DestroyBullets();
    int Queued() const { return static_cast<int>(_bullets.size()); }
    int Active() const { return static_cast<int>(_activeBullets.size()); }

private:
    BloblobberBullet* Make();
    engine::Task<> DestroyOnePerFrame();
    engine::GameObject* _template = nullptr;
    std::deque<BloblobberBullet*> _bullets;
    engine::Transform* _parent = nullptr;
    ::Tolvern::ICharacter* _owner = nullptr;
    std::vector<BloblobberBullet*> _activeBullets;
    engine::Behaviour* _mono = nullptr;
};

}  // namespace Tolvern::Weapon
