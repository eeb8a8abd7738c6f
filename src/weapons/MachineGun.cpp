/*
 * Turns the shoot state into a run of projectiles. StartAim enters ShootState, whose enter handler
 * switches the repeater on; each tick calls Shoot, which takes a projectile from the spawner,
 * gives it team and damage and announces it. Leaving the state switches the repeater off. The
 * cosmetic fire goes its own way, with a flag and a coroutine in place of the state, and spawns
 * nothing.
 */
#include "weapons/MachineGun.h"

#include <cmath>

#include "core/Async/Async.h"
#include "core/Async/EventRepeater.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/CameraViewport.h"
#include "weapons/MachineBullet.h"
#include "weapons/ProjectilePool.h"

namespace Tolvern::Weapon {

void MachineGun::Awake() {
    Weapon::Awake();
    ShootState.OnEnter.Add(this, &MachineGun::OnStartShootStep);
    ShootState.OnExit.Add(this, &MachineGun::OnStopShootStep);
    if (_shotsRepeater) {
        // Keeps the gun silent until the shoot state is entered, whatever the template has set.
        _shotsRepeater->SetEnabled(false);
        _shotsRepeater->OnEvent.Add(this, &MachineGun::Shoot);
    }
}

void MachineGun::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    _onTeamSet.Invoke(team);
}

void MachineGun::StartAim() {
    if (IsActivated()) ShootState.TryEnterState();
}

void MachineGun::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    // Leaving the state stops the repeater of a gun that is put away while firing.
    StopAim();
}

void MachineGun::OnStartShootStep() {
    OnStartShoot.Raise();
    _onStartShoot.Invoke();
    if (_shotsRepeater) _shotsRepeater->SetEnabled(true);
}

void MachineGun::OnStopShootStep() {
    OnStopShoot.Raise();
    _onStopShoot.Invoke();
    if (_shotsRepeater) _shotsRepeater->SetEnabled(false);
}

void MachineGun::Shoot() {
    if (!_projectileSpawner) return;
    Projectile* p = _projectileSpawner->SpawnProjectile();
    if (!p) return;
    // Team and damage are set before OnSpawnProjectile, so its listeners get a projectile that is
    // ready to use.
    p->SetTeam(OwnerTeam);
    p->SetDamage(_damage);
    OnSpawnProjectile.Raise(p);
    engine::Transform* barrel = FireOrigin();
    OnShoot.Raise(barrel ? barrel->position() : transform()->position(), p->Velocity);
    _onShoot.Invoke();
}

void MachineGun::StartShotFXAsync() {
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    _onStartShoot.Invoke();
    _shotAsync = true;
    CosmeticFire().Forget();
}

void MachineGun::StopShotFXAsync() {
    // Only clears the flag; the waiting coroutine notices it on a later frame and raises the stop
    // event itself.
    if (_shotAsync) _shotAsync = false;
}

engine::Task<> MachineGun::CosmeticFire() {
    // The gun may be destroyed during a wait, so the handle is tested before a member is read.
    engine::Handle<MachineGun> self = this;
    while (self && _shotAsync) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetEnabled(true);
    _shotAsync = false;
    _onStopShoot.Invoke();
}

// --- spawner

void MachineGunProjectileSpawner::Awake() {
    _transform = transform();
}

Projectile* MachineGunProjectileSpawner::SpawnProjectile() {
    if (!_projectilePool || !_barrelTransform) return nullptr;
    // fmod keeps the sign of its input, so a pitch of -10 is brought to 350.
    float pitch = std::fmod(_transform->localEulerAngles().x, 360.0f);
    if (pitch < 0) pitch += 360;
    const float r = engine::Random::Range(-_distanceRange, _distanceRange);
    const float theta = (pitch + _startAngle) * engine::Mathf::Deg2Rad;
    const float sinT = std::sin(theta), cosT = std::cos(theta);
    engine::Vector3 dir = _barrelTransform->forward() +
                          _barrelTransform->right() * engine::Random::Range(-_directionRange, _directionRange);
    // Flattened and then normalised, so the barrel's own tilt adds no elevation; that comes from
    // theta alone.
    dir.y = 0;
    const float len = dir.magnitude();
    dir = len > 0.00001f ? dir / len : engine::Vector3::zero;
    Projectile* p = _projectilePool->Get();
    // Has to come before SetDirection, where a MachineBullet stretches its mesh from the position
    // stored here.
    p->SetPosition(_barrelTransform->position());
    // With a distance of 10 and r = 0, s is sqrt(200), about 14.1; at 18 degrees that gives about
    // 4.4 upward and 13.4 level. Keeping r within _distance keeps the root's argument from going
    // negative.
    const float s = std::sqrt(20 * (_distance + r));
    p->SetDirection(engine::Vector3(dir.x * cosT * s, sinT * s, dir.z * cosT * s));
    if (auto* bullet = dynamic_cast<MachineBullet*>(p)) bullet->SetFlyProps(_dropSpeed, _flySpeed);
    return p;
}

}  // namespace Tolvern::Weapon
