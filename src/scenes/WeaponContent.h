#pragma once
// The weapons' content: the gun assets read from data/weapons/GunSO.json, the gun templates
// of the gun classes that exist, the shared gun pool's template with an entry per such type,
// and the PoolGunsHolsterSO asset that makes that pool at the first scene load. The headless
// game makes one at every game start (RegisterContent), owned by the game-wide state, so an
// engine reset frees it and the next start makes it again. The test binary starts the game
// without it (its first scene load would otherwise add the persistent pool to every test's
// scene); tests that need guns make their own. The templates share the gun assets,
// so a template instantiated later never reads a freed asset.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/GunSO.h"
#include "weapons/AimProperties.h"
#include "weapons/PoolGunsHolsterSO.h"

namespace engine {
class GameObject;
}

namespace Tolvern {
namespace Pool {
class BaseSplashPool;
}
namespace Weapon {
class ProjectilePool;
}
}  // namespace Tolvern

namespace Tolvern::Scenes {

// The template values of one projectile gun (data/weapons/GunTemplates.json).
struct GunTemplateValues {
    enum class Class {
        MachineGun,
        ShotGun,
        Bazooka,
        GrenadeGun,
        AutomaticGrenadeGun,
        Bloblobber,
        BigBlobber,
        SniperRifle,
        TripleSniperRifle,
        AutomaticSniperRifle,
        Roller
    };
    std::string name;
    WeaponType type = WeaponType::MachineGun;
    Class gunClass = Class::MachineGun;
    float fireInterval = 0.1f;
    float rechargeDuration = 1;
    int bulletsPerShoot = 30;
    float distance = 10;
    float aimRadius = 0.9f;
    // spawner
    float spawnDistance = 10;
    float distanceRange = 0;
    float directionRange = 0;
    float startAngle = 18;
    float dropSpeed = 36.2f;
    float dropSpeedRandom = 0;
    float flySpeed = 1;
    float shootRadius = 0.9f;
    int fanBullets = 30;
    // bullet
    float bulletRadius = 1;
    int poolSize = 30;
    // charge guns: their range, radii and minimum damage share
    float minDamageFactor = 0.5f;
    float minDistance = 6;
    float maxDistance = 25;
    float minRadius = 4;
    float maxRadius = 9.53f;
    float gunShootRadius = 8.4f;
    float explosionRadius = 8.4f;
    // the rocket's flight (moveSpeed, startSpeed, startForceTime, heightOffset) or the
    // grenade's horizontal speed (projectileSpeed)
    float moveSpeed = 1;
    float startSpeed = 0.5f;
    float startForceTime = 0.3f;
    float heightOffset = 1;
    float projectileSpeed = 15;
    // blobs: launch force and spreads, bounces, life, paint radius, stretch, bounce
    float shootForce = 600;
    float forceRange = 0;
    int collisionAmount = 2;
    float lifeTime = 4;
    float stretchFactor = 0.2f;
    float maxStretch = 1;
    float bounciness = 0.6f;
    // the hit-scan rifles: beam length, radii (the sniper's from charge 0 to 1, the others'
    // fixed), the bullet's fall-off, the spread ranges, the salvo size and the shot clock
    float beamLength = 20;
    float minBeamRadius = 0.3f;
    float maxBeamRadius = 0.8f;
    float beamRadius = 0.5f;
    float paintDelay = 0;
    float damageDecrease = 30;
    float bulletMinDamage = 20;
    float aimPositionRange = 0;
    float aimDirectionRange = 0;
    float startDelay = 0;
    // the roller: strip radius and interval, the roller's own radius and roll speed
    float stripRadius = 1;
    float drawFrequency = 0.1f;
    float rollerRadius = 0.3f;
    float rotateSpeed = 120;
    // False for a template made under its own name only (Gun.<name>), outside the gun pool.
    bool inPool = true;
    Weapon::AimProperties aim;
};

class WeaponContent {
public:
    static constexpr const char* kPistolTemplate = "Gun.Pistol";
    static constexpr const char* kPaintUnitTemplate = "Stream.PaintUnit";
    static constexpr const char* kPourTubeTemplate = "Stream.PourPaint";
    static constexpr const char* kGunsPoolTemplate = "GunsPool";
    static constexpr const char* kGunTemplatesFile = "weapons/GunTemplates.json";

    // The projectile guns' template values; an entry that cannot make a working gun (no
    // spawner, a range spread above the range, an unknown class or type) is refused with one
    // error naming it. `source` names the text in those errors.
    static std::vector<GunTemplateValues> ParseTemplates(const std::string& text, const std::string& source);
    // The template name of a weapon type ("Gun.MachineGun").
    static std::string TemplateName(WeaponType type);
    // The template of a gun kept out of the pool, by its template entry's name
    // ("Gun.Extra.AutomaticSniperRifle"), never the name of a pool gun's template.
    static std::string ExtraTemplateName(const std::string& name) { return "Gun.Extra." + name; }

    // The gun templates of `templatesPath` (by default the bundled ones).
    explicit WeaponContent(const std::string& gunAssetsPath, const std::string& templatesPath = "");
    ~WeaponContent();

    // With the game's set-up: the weapons' plain statics (input handlers, the shared drag flag,
    // the weapon manager) put back at every engine reset.
    static void RegisterStatics();
    // The content made at every game start (the headless game).
    static void RegisterContent();
    // The content made now, for this start of the game only (the next engine reset frees it):
    // how a test plays the main scene with its player, as the headless game does.
    static WeaponContent* MakeForThisStart();
    // The content the game started with; none before the game starts.
    static WeaponContent* Current() { return _current; }
    WeaponContent(const WeaponContent&) = delete;
    WeaponContent& operator=(const WeaponContent&) = delete;

    // The first gun asset of that type, or none.
    GunSO* Gun(WeaponType type) const;
    std::vector<GunSO*> Guns() const;
    Weapon::PoolGunsHolsterSO& Holster() { return *_holster; }
    // The weapon types that have a gun template, the pistol first.
    const std::vector<WeaponType>& TemplateTypes() const { return _templateTypes; }
    // The bullet pool of a projectile gun type; none for the others.
    Weapon::ProjectilePool* BulletPool(WeaponType type) const;

private:
    static inline WeaponContent* _current = nullptr;
    std::shared_ptr<std::vector<std::unique_ptr<GunSO>>> _guns;
    std::unique_ptr<Weapon::PoolGunsHolsterSO> _holster;
    std::unique_ptr<Pool::BaseSplashPool> _bulletSplashes;
    std::map<WeaponType, std::unique_ptr<Weapon::ProjectilePool>> _bulletPools;
    std::vector<WeaponType> _templateTypes;
};

// The aim registry of the main scene, with the player's shared line and cone aims.
engine::GameObject* BuildWeaponAim(engine::GameObject* parent);

}  // namespace Tolvern::Scenes
