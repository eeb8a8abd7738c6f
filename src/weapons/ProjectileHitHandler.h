#pragma once
// Follows every projectile its gun spawns and turns each contact into paint and damage by the
// physics layer of what was hit: one scene-bound event per layer, bound by the gun's template
// to the paint and damage operations below (and to effects); boxes are damaged directly. It
// never tests teams: the holder is the attacker and each target applies its own team rule.
#include "engine/scene/Behaviour.h"
#include "weapons/EngineEvents.h"
#include "weapons/IOwner.h"

namespace Tolvern {
class ICharacter;
}

namespace Tolvern::Weapon {

class Projectile;
class Weapon;

// The character a shot on the character layer met: the one the component cache keys by that
// object (its hit collider), else the character whose body it is (the object or a parent
// carries the character, as the root with its movement capsule does), else none.
ICharacter* CharacterHit(engine::GameObject* hit);

class ProjectileHitHandler : public engine::Behaviour, public IOwner {
public:
    ::Tolvern::Weapon::Weapon* _gun = nullptr;  // template value
    EngineEventProjectileObject OnPlatformHit;
    EngineEventProjectileObject OnEnvironmentHit;
    EngineEventProjectileObject OnCharacterHit;
    EngineEventProjectileObject OnTowerHit;
    EngineEventProjectileObject OnTurretHit;
    EngineEventProjectileObject OnUnknownHit;
    EngineEventProjectile OnProjectileDied;
    // The holder, attacker of every damage dealt here; set when the holder sets the gun up.
    ICharacter* Owner = nullptr;

    // The holder, at each set-up of the gun. A gun put back forgets it, so projectiles still
    // flying deal damage without an attacker (targets ignore it).
    void SetOwner(ICharacter* owner) override { Owner = owner; }

    ::Tolvern::Team OwnerTeam() const;

    void LinkProjectile(Projectile* p);
    void UnlinkProjectile(Projectile* p);
    // One contact of a linked projectile.
    void OnHit(Projectile* p, engine::GameObject* hit);

    // --- operations the template binds to the per-layer events
    void HitCharacter(Projectile* p, engine::GameObject* hit);
    void HitTower(Projectile* p, engine::GameObject* hit);
    void HitTurret(Projectile* p, engine::GameObject* hit);
    void HitLootBox(Projectile* p, engine::GameObject* hit);
    // Blast paint at the projectile's own position (it must have a paint radius).
    void ExplosiveHitPlatform(Projectile* p, engine::GameObject* hit);
    void ExplosiveHitEnvironment(Projectile* p, engine::GameObject* hit);
    // Sphere paint at the surface point nearest the projectile.
    void SphereHitPlatform(Projectile* p, engine::GameObject* hit);
    void SphereHitEnvironment(Projectile* p, engine::GameObject* hit);
    // The sniper bullet's line.
    void SniperRifleHitPlatform(Projectile* p, engine::GameObject* hit);
    void SniperRifleHitEnvironment(Projectile* p, engine::GameObject* hit);

protected:
    void Awake() override;

private:
    void ForgetOwner() { Owner = nullptr; }
    template <class T>
    void Damage(Projectile* p, T* target);
};

}  // namespace Tolvern::Weapon
