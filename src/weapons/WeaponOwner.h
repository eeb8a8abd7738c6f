#pragma once
// Re-publishes a gun's code events as scene-bound events (with the gun's or the projectile's
// position), to which the scene binds sounds and effects. Linked by the holder's side: the
// player's linker while it is enabled, the bot's linker when the bot links it; either way the
// gun's OnDisableWeapon unlinks it.
#include "engine/scene/Behaviour.h"
#include "weapons/EngineEvents.h"
#include "weapons/IGunLinkers.h"

namespace engine {
class GameObject;
}

namespace Tolvern::Weapon {

class Weapon;
class Projectile;

class WeaponOwner : public engine::Behaviour {
public:
    Weapon* _gun = nullptr;  // template
    EngineEventVector3 _onStartShoot;
    EngineEventVector3 _onStopShoot;
    EngineEventVector3 _onProjectileHit;
    EngineEventProjectile _onProjectileSpawn;
    EngineEventVector3 _onProjectileDied;

    virtual void Link();
    // Drops the gun's subscriptions; a gun still firing is heard to stop once more, so whatever
    // the stop event switched on (a stream sound) is switched off.
    virtual void Unlink();

private:
    void GunStartShoot();
    void GunStopShoot();
    void GunSpawnProjectile(Projectile* projectile);
    // The per-projectile callbacks: the same (object, method) pairs are added to each projectile
    // and removed from it again when it dies.
    void ProjectileHit(Projectile* projectile, engine::GameObject* hit);
    void ProjectileUnlink(Projectile* projectile);
};

// The player's side: linked while enabled. The player enables it when it sets the gun up.
class WeaponPlayerLinker : public WeaponOwner, public IPlayerGunLinker {
public:
    ::Tolvern::Player* Player = nullptr;
    void SetPlayer(::Tolvern::Player* player) override { Player = player; }

protected:
    void OnEnable() override { Link(); }
    void OnDisable() override { Unlink(); }
};

// A bot's side: the bot links it; the gun's OnDisableWeapon unlinks it.
class WeaponBotLinker : public WeaponOwner, public IBotGunLinker {
public:
    ::Tolvern::ICharacter* Bot = nullptr;
    void SetBot(::Tolvern::ICharacter* bot) override { Bot = bot; }
    void Link() override { WeaponOwner::Link(); }
    void Unlink() override { WeaponOwner::Unlink(); }
};

}  // namespace Tolvern::Weapon
