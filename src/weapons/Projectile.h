#pragma once
// The base of everything a gun throws except the pistol's paint units: team, paint stamp,
// launch velocity, and the two events its hit handling and owner components follow. Gun kinds
// and pools build on it.
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IProjectile.h"
#include "weapons/WeaponProps.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvern::Weapon {

class Projectile : public engine::Behaviour, public IProjectile {
public:
    WeaponProps _stats;  // template
    ::Tolvern::Team OwnerTeam = ::Tolvern::Team::Team1;
    engine::Transform* Transform = nullptr;  // cached at creation
    engine::Vector3 Velocity;
    // The projectile ended (a contact that finishes it, the end of its flight).
    engine::Event<Projectile*> OnDied;
    // One contact, with the scene object touched.
    engine::Event<Projectile*, engine::GameObject*> OnHit;
    // The root of the character that fired it, or none. A projectile never meets its own
    // shooter: contacts with colliders at or below it are ignored. The gun's hit handling sets
    // it when it takes the projectile up and clears it when the projectile ends.
    engine::Transform* Shooter = nullptr;

    engine::Vector3 Position() const;
    engine::Vector3 Position() final { return static_cast<const Projectile*>(this)->Position(); }
    const WeaponProps& Stats() const { return _stats; }
    const WeaponProps& Stats() final { return _stats; }
    float Damage() override { return 0; }
    virtual void SetTeam(::Tolvern::Team team) { OwnerTeam = team; }
    virtual void SetPosition(engine::Vector3) {}
    virtual void SetDirection(engine::Vector3) {}
    virtual void SetDamage(float) {}
    // True for a collider of the shooter (its body, its hit collider, anything it carries).
    bool IsShooters(const engine::Collider* collider) const;

protected:
    void Awake() override;
    virtual void Disable() { OnDied.Raise(this); }
};

}  // namespace Tolvern::Weapon
