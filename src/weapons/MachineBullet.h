#pragma once
#include "core/Common/SceneBehaviours.h"
#include "engine/math/Vector3.h"
#include "weapons/IRadius.h"
#include "weapons/ISetDamage.h"
#include "weapons/Projectile.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine

namespace Tolvern {
class MeshChanger;
namespace Pool {
class BaseSplashPool;
}
}  // namespace Tolvern

namespace Tolvern::Weapon {

// The machine gun's paint bullet (also the shotgun's pellet): flies a dropping arc for at most a
// second, its damage growing from a third to the full amount over that second, its mesh
// stretched along its motion. Its first contact splashes paint and reports the hit; dying of
// age does neither. Contacts come from a contact component on its object (a ray-cast sweep
// along Velocity(), or trigger contacts when its collider is on).
class MachineBullet : public Projectile,
                      public ISetDamage,
                      public IRadius,
                      public Common::IOnCollided,
                      public Common::IVelocity {
public:
    // --- template values
    ::Tolvern::Pool::BaseSplashPool* _splashPool = nullptr;
    float _radius = 2.5f;
    ::Tolvern::MeshChanger* _meshChanger = nullptr;
    engine::Collider* _collider = nullptr;  // optional

    float _dropSpeed = 0;
    float _flySpeed = 1;

    // Projectile. The base's Velocity field holds the launch velocity before the fly factor.
    float Damage() override;
    void SetTeam(::Tolvern::Team team) override;
    void SetPosition(engine::Vector3 p) override;
    void SetDirection(engine::Vector3 velocity) override;
    void SetDamage(float damage) override { _damage = damage; }
    float Radius() override { return _radius; }
    // The distance actually travelled per second: what the ray-cast sweep looks ahead along.
    engine::Vector3 Velocity() override { return Projectile::Velocity * _flySpeed; }
    // The first contact: a splash of the owner team, the hit, then out of flight.
    void OnCollided(engine::Collider* collider) override;
    bool PassesThrough(const engine::Collider* collider) override { return IsShooters(collider); }

    void SetFlyProps(float dropSpeed, float flySpeed);
    // For bullets shown for remote players, which never collide.
    void DisableCollider();
    void Init() { DisableCollider(); }
    float MoveTime() const { return _moveTime; }
    void IncreaseMoveTime();
    // One flight step of the current frame.
    void Move();
    // Out of flight: age set to the end, collider off, OnDied (the pool takes it back).
    void Disable() override;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    float _damage = 0;
    float _moveTime = 0;
    engine::Vector3 _previousPos;
};

}  // namespace Tolvern::Weapon
