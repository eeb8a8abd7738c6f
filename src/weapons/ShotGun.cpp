#include "weapons/ShotGun.h"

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
#include "weapons/MachineBullet.h"
#include "weapons/ProjectilePool.h"
#include "weapons/ShotGunAim.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Weapon {

bool ShotGun::IsAnimatingShoot() {
    return _recoilAnimator && _recoilAnimator->enabled();
}

void ShotGun::Init() {
    if (_isInitialized) return;
    Weapon::Init();
    AimState.OnEnter.Add(this, &ShotGun::AimStart);
    AimState.OnExit.Add(this, &ShotGun::AimStop);
}

void ShotGun::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    if (_weaponRecharge) _weaponRecharge->ToDefault();
    _onTeamSet.Invoke(team);
}

void ShotGun::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    StopAim();
    SetTorsoAngle(0);
}

void ShotGun::StartAim() {
    if (IsActivated()) AimState.TryEnterState();
}

void ShotGun::SetYAngle(float angle) {
    if (_weaponRotator) _weaponRotator->LerpToRotation(angle);
}

void ShotGun::PlayShotSound() {
    if (_sounds) _sounds->PlayPlayerShotGunShootSound();
}

void ShotGun::AimStart() {
    _isShooting = true;
    _aim->ShowAim();
}

void ShotGun::AimStop() {
    _aim->HideAim();
    _isShooting = false;
    SetIsAutoShoot(false);
}

void ShotGun::Aim(engine::Vector2) {
    _aim->UpdateAim();
}

void ShotGun::TryShoot() {
    if (_weaponRecharge && _weaponRecharge->IsRecharged) {
        OnStartShoot.Raise();
        _onShoot.Invoke();
        _weaponRecharge->OnShoot();
        for (int i = 0; i < _bulletsPerShoot; ++i) FirePellet();
        StopAim();
    }
    _aim->HideAim();
    _isShooting = false;
}

void ShotGun::FirePellet() {
    if (!_projectileSpawner) return;
    Projectile* p = _projectileSpawner->SpawnProjectile();
    if (!p) return;
    p->SetTeam(OwnerTeam);
    p->SetDamage(_damage);
    OnSpawnProjectile.Raise(p);
    engine::Transform* barrel = FireOrigin();
    OnShoot.Raise(barrel ? barrel->position() : transform()->position(), p->Velocity);
}

void ShotGun::Update() {
    if (IsActivated() && !_isShooting) OnStopShoot.Raise();
}

void ShotGun::StartShotFXAsync() {
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    SetEnabled(false);
    _shotAsync = true;
    PlayShotSound();
    _onShoot.Invoke();
    CosmeticShot().Forget();
}

engine::Task<> ShotGun::CosmeticShot() {
    engine::Handle<ShotGun> self = this;
    while (self && IsAnimatingShoot()) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetTorsoAngle(0);
    SetEnabled(true);
    _shotAsync = false;
}

// --- spawner

void ShotGunProjectileSpawner::Awake() {
    _transform = transform();
}

void ShotGunProjectileSpawner::InitVars() {
    _startStep = -0.5f * _shootRadius;
    step = _shootRadius / static_cast<float>(_bulletsPerShoot);
    rangeStep = step * 0.5f * 0.7f;
    spawnCounter = 0;
}

Projectile* ShotGunProjectileSpawner::SpawnProjectile() {
    if (!pool || !_barrelTransform) return nullptr;
    const engine::Vector3 f = _barrelTransform->forward(), r = _barrelTransform->right();
    const int i = spawnCounter++;
    const float offset = _startStep + step * static_cast<float>(i) + engine::Random::Range(-rangeStep, rangeStep);
    engine::Vector3 d = f + r * offset;
    d.y = 0;
    const float len = d.magnitude();
    const float dx = len > 0.00001f ? d.x / len : 0, dz = len > 0.00001f ? d.z / len : 0;
    float pitch = std::fmod(_transform->localEulerAngles().x, 360.0f);
    if (pitch < 0) pitch += 360;
    const float elevation = (pitch + 3) * engine::Mathf::Deg2Rad;
    const float range = _distance + engine::Random::Range(-_distanceRange, _distanceRange);
    const float speed = std::sqrt(range * 5 * 4);
    Projectile* p = pool->Get();
    p->SetPosition(_barrelTransform->position());
    p->SetDirection(engine::Vector3(dx * std::cos(elevation) * speed, std::sin(elevation) * speed,
                                    dz * std::cos(elevation) * speed));
    if (auto* bullet = dynamic_cast<MachineBullet*>(p))
        bullet->SetFlyProps(_dropSpeed + engine::Random::Range(-_dropSpeedRandom, _dropSpeedRandom), _flySpeed);
    return p;
}

// --- the player's side

void ShotGunPlayerLinker::OnEnable() {
    if (!_gun) return;
    _gun->OnStartShoot.Add(this, &ShotGunPlayerLinker::StartShootStep);
    _gun->OnDisableWeapon.Add(this, &ShotGunPlayerLinker::GunPutAway);
    _boundAim = WeaponAim::ShotGunAimSlot;
    if (_boundAim) {
        if (Player) _boundAim->character = Player->transform();
        _boundAim->SetAimRadius(_gun->_aimRadius);
        _gun->SetAim(_boundAim);
    }
}

void ShotGunPlayerLinker::OnDisable() {
    if (!_gun) return;
    _gun->OnStartShoot.Remove(this, &ShotGunPlayerLinker::StartShootStep);
    _gun->OnDisableWeapon.Remove(this, &ShotGunPlayerLinker::GunPutAway);
}

void ShotGunPlayerLinker::GunPutAway() {
    if (_gun && _gun->Aim() == _boundAim) _gun->SetAim(nullptr);
    _boundAim = nullptr;
    SetEnabled(false);
}

void ShotGunPlayerLinker::StartShootStep() {
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeMedium();
    if (_sounds) _sounds->PlayPlayerShotGunShootSound();
}

}  // namespace Tolvern::Weapon
