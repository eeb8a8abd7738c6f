#pragma once
#include "engine/events/Event.h"
#include "weapons/EngineEvents.h"
#include "weapons/Explosion.h"
#include "weapons/IRadius.h"
#include "weapons/Parabaloid.h"
#include "weapons/Projectile.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine
namespace Tolvern::Pool {
class BaseSplashPool;
}

namespace Tolvern::Weapon {

// The grenade: flies the parabola record its gun's aim computed at _flySpeed across the ground
// and explodes at its end, or on ground, walls, towers or turrets on the way (characters and
// boxes do not stop it). The blast paints and damages what is near (Blast).
class GrenadeGunProjectile : public Projectile, public IRadius {
public:
    // --- template values
    ::Tolvern::Pool::BaseSplashPool* _splashPool = nullptr;
    float _flySpeed = 15;
    engine::Collider* _smallCollider = nullptr;
    int _collideLayer = 0;
    engine::MeshRenderer* _meshRenderer = nullptr;
    EngineEventVector3 _onExplode;

    engine::Event<GrenadeGunProjectile*> _onComplete;

    // Places the grenade at the record's start facing along the curve and keeps the record,
    // damage and blast radius. A record that cannot be flown (no horizontal distance, a point
    // that is not a number) is refused with an error line and the grenade goes straight back
    // to its pool (false).
    bool Activate(const Parabaloid::ParabaloidSettings& settings, float damage, float radius);
    void Launch();
    // For grenades shown for remote players, which never collide.
    void DisableCollider();
    bool IsFlying() const { return _isFly; }
    const Parabaloid::ParabaloidSettings& Settings() const { return _pbdSettings; }
    // The point of the curve at progress u.
    engine::Vector3 PointAt(float u) const;

    // Projectile
    float Damage() override { return _damage; }
    void SetTeam(::Tolvern::Team team) override;
    void SetDamage(float damage) override { _damage = damage; }
    float Radius() override { return _radius; }
    // Ends the grenade: collider off, the blast, _onComplete, OnDied; once only.
    void Disable() override;

protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    inline static BlastBuffer _collidedObjects{};  // scratch of one blast, shared by all grenades
    Parabaloid::ParabaloidSettings _pbdSettings;
    float _time = 0;
    bool _isFly = false;
    bool _armed = false;
    engine::Vector3 _previousPosition, _currentPosition;
    float _damage = 0;
    float _radius = 0;
};

}  // namespace Tolvern::Weapon
