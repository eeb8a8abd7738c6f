#pragma once
#include <string>

#include "core/Async/State.h"
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/AimProperties.h"
#include "weapons/EngineEvents.h"
#include "weapons/IWeaponInputHandler.h"
#include "weapons/WeaponType.h"

namespace engine {
class Transform;
}

namespace Tolvern {
class GunSO;
}

namespace Tolvern::Weapon {

class Projectile;
class WeaponRecharge;
class WeaponRotator;

// The gun base: what every gun kind shares (its asset, cooldown, pitch, hand points, damage,
// activated state) and the events sounds, HUD, hit handling and the online layer follow.
// Gun kinds implement their firing model on top.
class Weapon : public engine::Behaviour, public IWeaponInputHandler {
public:
    Weapon();

    // --- template values
    GunSO* Stats = nullptr;
    ::Tolvern::Weapon::WeaponRotator* _weaponRotator = nullptr;
    ::Tolvern::Weapon::WeaponRecharge* _weaponRecharge = nullptr;
    engine::Transform* _barrelTransform = nullptr;
    engine::Transform* _leftHandTransform = nullptr;
    engine::Transform* _rightHandTransform = nullptr;
    engine::SceneEvent<> _onSelected;
    engine::SceneEvent<> _onUnselected;
    EngineEventTeam _onTeamSet;
    ::Tolvern::Weapon::AimProperties _aimProperties;

    // --- state
    bool IsAutoShootFlag = false;
    engine::Transform* Transform = nullptr;  // cached at creation
    ::Tolvern::Team OwnerTeam = ::Tolvern::Team::Team1;
    Common::State ActivatedState;

    // --- events
    engine::Event<> OnStartShoot;
    engine::Event<> OnStopShoot;
    engine::Event<engine::Vector3, engine::Vector3> OnShoot;
    engine::Event<Projectile*> OnSpawnProjectile;
    engine::Event<> OnDeactivateWeapon;
    engine::Event<> OnDisableWeapon;

    // --- reads
    ::Tolvern::WeaponType Type() const;
    bool IsActivated() const { return ActivatedState.IsInState(); }
    ::Tolvern::Weapon::WeaponRotator* WeaponRotator() const { return _weaponRotator; }
    engine::Transform* LeftHandTransform() const { return _leftHandTransform; }
    engine::Transform* RightHandTransform() const { return _rightHandTransform; }
    float Damage() const { return _damage; }

    // --- overridable slots
    virtual ::Tolvern::Weapon::WeaponRecharge* WeaponRecharge() { return _weaponRecharge; }
    virtual bool IsAutoShoot() { return IsAutoShootFlag; }
    virtual void SetIsAutoShoot(bool value) { IsAutoShootFlag = value; }
    virtual engine::Transform* FireOrigin() { return _barrelTransform; }
    virtual const ::Tolvern::Weapon::AimProperties& AimProperties() { return _aimProperties; }
    // True while the gun aims or fires.
    virtual bool IsShooting() { return _isShooting; }
    // A shot animation still runs; the mover does not turn the character meanwhile.
    virtual bool IsAnimatingShoot() { return _isAnimatingShoot; }
    virtual void IncreaseDamageByPercent(int percent);
    virtual void Init() { _isInitialized = true; }
    // Called by the holder's weapon set-up after every team change.
    virtual void SetOwner(::Tolvern::Team team) { OwnerTeam = team; }
    // `weaponLevel` counts from 1.
    virtual void SetStats(int weaponLevel);
    virtual void DisableWeapon();
    virtual void StartAim() {}
    virtual void StopAim() {}
    // Vertical aim angle in degrees, 0 = level.
    virtual void SetYAngle(float angle) {}
    void OnStartDrag() override {}
    void OnDrag(engine::Vector2 offset) override {}
    void OnStopDrag() override {}
    virtual void StartShotFXAsync() {}
    virtual void StopShotFXAsync() {}
    // The part a gun of this kind cannot fire without that its template left out ("spawner"),
    // or none; the gun pool refuses such a gun.
    virtual const char* MissingPart() const { return nullptr; }

    // --- operations
    // Enters the activated state; the activation handler runs only when it was not active.
    void TryActivateWeapon() { ActivatedState.TryEnterState(); }
    void TryDeactivateWeapon() { ActivatedState.TryExitState(); }
    void SetTorsoAngle(float angle);
    // The outline: raise the scene-bound selected / unselected events.
    void SetSelected() { _onSelected.Invoke(); }
    void SetUnselected() { _onUnselected.Invoke(); }
    // Full or zero local scale; reached through events the scene binds. The pooled holster
    // restores full scale when the gun goes back.
    void ShowGun();
    void HideGun();

protected:
    void Awake() override;
    // Developer hook, after every update of the frame: while Z is held the gun plays its
    // cosmetic fire each frame, and stops it on the frame Z is released. Developer builds only
    // (Application::isDebugBuild), like every developer key.
    void LateUpdate() override;
    virtual void ActivateWeapon() {}
    virtual void DeactivateWeapon() { OnDeactivateWeapon.Raise(); }
    virtual void PlayShotSound() {}
    virtual void PlayMuzzleFlash() {}

    float _damage = 0;
    // The damage-bonus log line, kept so a token pick-up allocates nothing once warmed.
    std::string _damageLine;
    bool _isShooting = false;
    bool _isInitialized = false;
    bool _isAnimatingShoot = false;
};

}  // namespace Tolvern::Weapon
