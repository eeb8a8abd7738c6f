/*
 * Fires all its pellets in a single call when the release finds the gun recharged, then leaves the
 * aim state. That state's handlers show and hide the aim and switch _isShooting, which holds back
 * OnStopShoot. A second path, StartShotFXAsync, gives only the look and sound of a shot, without
 * pellets or charge. The player's linker lends the gun the shared shotgun aim and answers each
 * real shot with shake and sound.
 */
#include "weapons/VolleyGun.h"

#include <cmath>

#include "characters/Player/Player.h"
#include "core/Async/Async.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/CameraShake.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"
#include "weapons/Projectile.h"
#include "weapons/ShotGunAim.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Weapon {

bool VolleyGun::IsAnimatingShoot() {
    return _recoilAnimator && _recoilAnimator->enabled();
}

void VolleyGun::Init() {
    if (_isInitialized) return;
    Weapon::Init();
    AimState.OnEnter.Add(this, &VolleyGun::AimStart);
    AimState.OnExit.Add(this, &VolleyGun::AimStop);
}

void VolleyGun::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    if (_weaponRecharge) _weaponRecharge->ToDefault();
    _onTeamSet.Invoke(team);
}

void VolleyGun::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    StopAim();
    SetTorsoAngle(0);
}

void VolleyGun::StartAim() {
    if (IsActivated()) AimState.TryEnterState();
}

void VolleyGun::SetYAngle(float angle) {
    if (_weaponRotator) _weaponRotator->LerpToRotation(angle);
}

void VolleyGun::PlayShotSound() {
    if (_sounds) _sounds->PlayPlayerShotGunShootSound();
}

void VolleyGun::AimStart() {
    _isShooting = true;
    _aim->ShowAim();
}

void VolleyGun::AimStop() {
    _aim->HideAim();
    _isShooting = false;
    SetIsAutoShoot(false);
}

void VolleyGun::Aim(engine::Vector2) {
    _aim->UpdateAim();
}

void VolleyGun::TryShoot() {
    if (_weaponRecharge && _weaponRecharge->IsRecharged) {
        OnStartShoot.Raise();
        _onShoot.Invoke();
        _weaponRecharge->OnShoot();
        // The charge is already spent, once for all pellets; StopAim then runs AimStop through the
        // state's exit event.
        for (int i = 0; i < _bulletsPerShoot; ++i) FirePellet();
        StopAim();
    }
    _aim->HideAim();
    _isShooting = false;
}

void VolleyGun::FirePellet() {
    if (!_projectileSpawner) return;
    Projectile* p = _projectileSpawner->SpawnProjectile();
    // A null pellet is skipped and the loop in TryShoot goes on with the next.
    if (!p) return;
    p->SetTeam(OwnerTeam);
    p->SetDamage(_damage);
    // Team and damage are set first, so listeners get a finished pellet; its velocity is read only
    // afterwards, for OnShoot.
    OnSpawnProjectile.Raise(p);
    engine::Transform* barrel = FireOrigin();
    OnShoot.Raise(barrel ? barrel->position() : transform()->position(), p->Velocity);
}

void VolleyGun::Update() {
    if (IsActivated() && !_isShooting) OnStopShoot.Raise();
}

void VolleyGun::StartShotFXAsync() {
    // Refused off screen or while an earlier cosmetic shot runs.
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    // Disabled, the gun gets no Update, so OnStopShoot is not raised during the recoil.
    SetEnabled(false);
    _shotAsync = true;
    PlayShotSound();
    _onShoot.Invoke();
    CosmeticShot().Forget();
}

engine::Task<> VolleyGun::CosmeticShot() {
    // The gun can be destroyed during a wait, so the handle is tested before each look at the
    // recoil and again after the loop.
    engine::Handle<VolleyGun> self = this;
    while (self && IsAnimatingShoot()) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetTorsoAngle(0);
    SetEnabled(true);
    _shotAsync = false;
}

// --- the player's side

void VolleyGunPlayerLinker::OnEnable() {
    if (!_gun) return;
    _gun->OnStartShoot.Add(this, &VolleyGunPlayerLinker::StartShootStep);
    _gun->OnDisableWeapon.Add(this, &VolleyGunPlayerLinker::GunPutAway);
    // Remembered so that GunPutAway can tell whether the gun still holds this aim.
    _boundAim = WeaponAim::ShotGunAimSlot;
    if (_boundAim) {
        if (Player) _boundAim->character = Player->transform();
        _boundAim->SetAimRadius(_gun->_aimRadius);
        _gun->SetAim(_boundAim);
    }
}

void VolleyGunPlayerLinker::OnDisable() {
    if (!_gun) return;
    _gun->OnStartShoot.Remove(this, &VolleyGunPlayerLinker::StartShootStep);
    _gun->OnDisableWeapon.Remove(this, &VolleyGunPlayerLinker::GunPutAway);
}

void VolleyGunPlayerLinker::GunPutAway() {
    if (_gun && _gun->Aim() == _boundAim) _gun->SetAim(nullptr);
    _boundAim = nullptr;
    SetEnabled(false);
}

void VolleyGunPlayerLinker::StartShootStep() {
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeMedium();
    // TryShoot does not call PlayShotSound, so the sound of a real shot is started here.
    if (_sounds) _sounds->PlayPlayerShotGunShootSound();
}

}  // namespace Tolvern::Weapon
