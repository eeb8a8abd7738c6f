#pragma once
// The aim contracts. Every gun that shows or computes an aim holds one of these: an empty one
// from its constructor until its owner's linker binds a real one from the registry (WeaponAim).
#include "engine/math/Vector3.h"
#include "weapons/Parabaloid.h"

namespace engine {
class Transform;
}

namespace Tolvern::Weapon {

class AimProperties;
class WeaponRecharge;

// Marker base of the aim contracts.
class IAim {
public:
    virtual ~IAim() = default;
};

// What the explosive guns share: a launch pitch and the per-frame aim toward a ground point.
class IExplGunAim {
public:
    virtual ~IExplGunAim() = default;
    // The torso pitch, degrees, the gun takes while aiming.
    virtual float StartAngle() = 0;
    virtual void UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) = 0;
};

class IBazookaAim : public IAim, public IExplGunAim {
public:
    virtual void SetPlayerTransform(engine::Transform* t) = 0;
    virtual void SetMinMaxDistance(float minDistance, float maxDistance) = 0;
    virtual void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) = 0;
    virtual void HideAim() = 0;
    virtual engine::Vector3 EndPosition() = 0;
    virtual void SetBarrelTransform(engine::Transform* t) = 0;
};

class IGrenadeGunAim : public IAim, public IExplGunAim {
public:
    virtual void SetIsExtraTransparent(bool extra) = 0;
    virtual void SetPlayerTransform(engine::Transform* t) = 0;
    virtual void SetMinMaxDistance(float minDistance, float maxDistance) = 0;
    virtual void ShowAim(engine::Vector3 startPos, float radius, bool canShoot) = 0;
    virtual void HideAim() = 0;
    virtual Parabaloid::ParabaloidSettings GetPbSettings() = 0;
};

// The cone of the shotgun and the big blobber.
class IGunAim : public IAim {
public:
    virtual void ShowAim() = 0;
    virtual void UpdateAim() = 0;
    virtual void HideAim() = 0;
};

// `canShoot` is the gun's recharged state: drawn aims use their shoot colour when it is true.
class ISniperRifleAim : public IAim {
public:
    virtual engine::Vector3 StartPosition() = 0;
    virtual engine::Vector3 EndPosition() = 0;
    virtual void SetIsExtraTransparent(bool extra) = 0;
    virtual void SetBarrelTransform(engine::Transform* t) = 0;
    virtual void SetMAxDistance(float distance) = 0;
    virtual void ShowAim(float radius, bool canShoot) = 0;
    virtual void UpdateAim(float radius, bool canShoot) = 0;
    virtual void HideAim() = 0;
};

class IAutomaticSniperRifleAim : public IAim {
public:
    virtual engine::Vector3 StartPosition() = 0;
    virtual engine::Vector3 EndPosition() = 0;
    // Unit vector from start to end.
    virtual engine::Vector3 Direction() = 0;
    virtual void SetAimRange(float positionRange, float directionRange) = 0;
    virtual void UpdateAimRange() = 0;
    virtual void UpdateDirectionByStep(int step, int stepCount) = 0;
    virtual void SetIsExtraTransparent(bool extra) = 0;
    virtual void SetBarrelTransform(engine::Transform* t) = 0;
    virtual void SetMAxDistance(float distance) = 0;
    virtual void ShowAim(float radius, bool canShoot) = 0;
    virtual void UpdateAim(float radius, bool canShoot) = 0;
    virtual void HideAim() = 0;
};

// What an explosive gun offers the player's aim assist, which drives it through this.
class IExplGunAimAssistable {
public:
    virtual ~IExplGunAimAssistable() = default;
    virtual ::Tolvern::Weapon::WeaponRecharge* WeaponRecharge() = 0;
    virtual const ::Tolvern::Weapon::AimProperties& AimProperties() = 0;
    virtual engine::Transform* FireOrigin() = 0;
    virtual IExplGunAim* _aim() = 0;
    virtual void TryShoot() = 0;
    virtual bool IsAutoShoot() = 0;
    virtual void SetIsAutoShoot(bool value) = 0;
    virtual float _charge() = 0;
    virtual void _charge(float value) = 0;
    virtual float MinDistance() = 0;
    virtual float MaxDistance() = 0;
    virtual float MinRadius() = 0;
    virtual float MaxRadius() = 0;
    virtual float ShootRadius() = 0;
    virtual float ExplosionRadius() = 0;
};

}  // namespace Tolvern::Weapon
