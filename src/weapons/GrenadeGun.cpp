/*
 * Runs two grenade weapons and the components that tie a bot or the player to them. A drag leaves
 * an offset in the gun, Update hands it with the barrel position to the current aim, and the aim
 * turns it into a parabola that Fire gives to a pooled projectile. StartAim and StopAim only
 * switch a state; the state's enter and exit handlers show and hide the aim. Linkers install a
 * real aim and take it out again, and the gun's own empty aim stands in between, so the aim
 * pointer is never null.
 */
#include "weapons/GrenadeGun.h"

#include <algorithm>

#include "characters/InfoBar.h"
#include "characters/Player/Player.h"
#include "core/Async/Async.h"
#include "core/Async/EventRepeater.h"
#include "economy/GunSO.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/CameraShake.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"
#include "ui/haptics/VibrationController.h"
#include "weapons/GrenadeGunProjectile.h"
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Weapon {

// --- shared

void GrenadeGunBase::SetStats(int weaponLevel) {
    _damageRange.factor = _minDamageFactor;
    // Without Stats the level damage is 0, so the gun still works but its base damage is nothing.
    _damageRange.SetLevelDamage(Stats ? Stats->CalculateDamage(weaponLevel) : 0);
}

void GrenadeGunBase::IncreaseDamageByPercent(int percent) {
    Weapon::IncreaseDamageByPercent(percent);
    _damageRange.Increase(percent);
}

void GrenadeGunBase::AimWithDistance(float distance) {
    // Maps a distance in world units to the 0..1 offset that the aim expects. With the default
    // range 6 to 20, a distance of 13 gives (13 - 6) / 14 = 0.5, and 25 is clamped to 20 and gives
    // 1. The maximum must be greater than the minimum, or the division has no valid result.
    _aimOffset = (std::clamp(distance, _MinDistance, _MaxDistance) - _MinDistance) / (_MaxDistance - _MinDistance);
}

void GrenadeGunBase::PlayShotSound() {
    if (_sounds) _sounds->PlayPlayerBazookaShootSound();
}

engine::Vector3 GrenadeGunBase::BarrelPosition() {
    engine::Transform* barrel = FireOrigin();
    return barrel ? barrel->position() : transform()->position();
}

// Returns false, raising neither event, when there is no pool, when the pool yields no
// GrenadeGunProjectile, or when Activate refuses the settings. Team and damage are set before
// activation, and listeners hear of the grenade only once it has been launched.
bool GrenadeGunBase::Fire(const Parabaloid::ParabaloidSettings& settings, float damage) {
    if (!_projectilePool) return false;
    auto* grenade = dynamic_cast<GrenadeGunProjectile*>(_projectilePool->Get());
    if (!grenade) return false;
    grenade->SetTeam(OwnerTeam);
    grenade->SetDamage(damage);
    if (!grenade->Activate(settings, damage, _ExplosionRadius)) return false;
    grenade->Launch();
    OnSpawnProjectile.Raise(grenade);
    OnShoot.Raise(settings.StartPosition, settings.EndPosition);
    return true;
}

// --- the grenade gun

void GrenadeGun::Awake() {
    Weapon::Awake();
    AimState.OnEnter.Add(this, &GrenadeGun::OnStartAim);
    AimState.OnExit.Add(this, &GrenadeGun::OnStopAim);
}

void GrenadeGun::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    // The range goes to whichever aim is installed at this moment. SetAim does not pass it on, so
    // an aim installed later keeps the range it already has.
    _aimNow->SetMinMaxDistance(_MinDistance, _MaxDistance);
    _onTeamSet.Invoke(team);
    if (_weaponRecharge) _weaponRecharge->ToDefault();
}

void GrenadeGun::StartAim() {
    if (IsActivated()) AimState.TryEnterState();
}

void GrenadeGun::OnStartAim() {
    _aimOffset = 0;
    // The zero start point is a placeholder; the next Update supplies the barrel position. A gun
    // without a recharge counts as not ready, here as in TryShoot.
    _aimNow->ShowAim(engine::Vector3::zero, _ShootRadius, _weaponRecharge && _weaponRecharge->IsRecharged);
}

void GrenadeGun::OnStopAim() {
    _aimOffset = 0;
    _aimNow->HideAim();
    SetIsAutoShoot(false);
}

void GrenadeGun::Update() {
    if (!IsActivated()) return;
    if (AimState.IsInState()) {
        _aimNow->UpdateAim(_aimOffset, BarrelPosition(), _ShootRadius, _weaponRecharge && _weaponRecharge->IsRecharged);
        SetTorsoAngle(_aimNow->StartAngle());
    }
    // Raised on each idle frame, not once per shot, so listeners must tolerate repeats.
    if (!AimState.IsInState() && !_isAnimatingShoot) OnStopShoot.Raise();
}

// Needs either an aim in progress or the auto-shoot flag. An uncharged gun launches nothing, but
// the aim still ends.
void GrenadeGun::TryShoot() {
    if (!AimState.IsInState() && !IsAutoShoot()) return;
    if (_weaponRecharge && _weaponRecharge->IsRecharged) {
        _weaponRecharge->OnShoot();
        OnStartShoot.Raise();
        _onShoot.Invoke();
        // Uses the curve from the last aim update. The damage lies 80 % of the way up the range:
        // with a minimum of 50 and a maximum of 100 it is 90.
        Fire(_aimNow->GetPbSettings(), _damageRange.At(0.8f));
    }
    _aimNow->HideAim();
    StopAim();
}

void GrenadeGun::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    // Update does nothing on an inactive gun, so the aim must be ended and the torso levelled
    // here.
    StopAim();
    SetTorsoAngle(0);
}

// Shows a shot without launching a grenade or spending the recharge. It is skipped off screen or
// while an earlier one runs. The component stays disabled until CosmeticShot enables it again.
void GrenadeGun::StartShotFXAsync() {
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    SetEnabled(false);
    _shotAsync = true;
    PlayShotSound();
    _onShoot.Invoke();
    SetTorsoAngle(48);
    CosmeticShot().Forget();
}

engine::Task<> GrenadeGun::CosmeticShot() {
    // The gun can be destroyed while this coroutine waits, so the handle is checked after each
    // wait before any member is used. With no recoil animator the wait ends at once.
    engine::Handle<GrenadeGun> self = this;
    while (self && IsAnimatingShoot()) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetTorsoAngle(0);
    SetEnabled(true);
    _shotAsync = false;
}

// --- the automatic grenade gun

void AutomaticGrenadeGun::Awake() {
    Weapon::Awake();
    ShootState.OnEnter.Add(this, &AutomaticGrenadeGun::OnStartShootState);
    ShootState.OnExit.Add(this, &AutomaticGrenadeGun::OnStopShootState);
    if (_shotsRepeater) {
        // The repeater stays off until the shoot state is entered, since TryShoot itself checks
        // neither the state nor the recharge.
        _shotsRepeater->SetEnabled(false);
        _shotsRepeater->OnEvent.Add(this, &AutomaticGrenadeGun::TryShoot);
    }
}

void AutomaticGrenadeGun::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    _aimNow->SetMinMaxDistance(_MinDistance, _MaxDistance);
    _onTeamSet.Invoke(team);
}

void AutomaticGrenadeGun::StartAim() {
    if (IsActivated()) ShootState.TryEnterState();
}

void AutomaticGrenadeGun::OnStartShootState() {
    _aimOffset = 0;
    _chargeValue = 1;
    // The circle covers the scatter plus half a blast: with the default radii, 5 + 0.5 * 3 = 6.5.
    _aimNow->ShowAim(engine::Vector3::zero, _ShootRadius + 0.5f * _ExplosionRadius, true);
    // The repeater may fire before this frame's update: the aim is placed at the barrel now, so
    // the first grenade of the run flies from the gun (its charge stays that of a first shot).
    _aimNow->UpdateAim(_aimOffset, BarrelPosition(), _ShootRadius + 0.5f * _ExplosionRadius, true);
    _onStartShoot.Invoke();
    if (_shotsRepeater) _shotsRepeater->SetEnabled(true);
}

void AutomaticGrenadeGun::OnStopShootState() {
    _aimOffset = 0;
    _aimNow->HideAim();
    SetIsAutoShoot(false);
    OnStopShoot.Raise();
    _onStopShoot.Invoke();
    if (_shotsRepeater) _shotsRepeater->SetEnabled(false);
}

void AutomaticGrenadeGun::Update() {
    if (!IsActivated()) return;
    if (ShootState.IsInState()) {
        // From the first update on, grenades use 0.8 of the damage range; only one fired before it
        // gets the full charge of 1.
        _chargeValue = 0.8f;
        _aimNow->UpdateAim(_aimOffset, BarrelPosition(), _ShootRadius + 0.5f * _ExplosionRadius, true);
        SetTorsoAngle(_aimNow->StartAngle());
    } else if (!_isAnimatingShoot) {
        if (_weaponRotator) _weaponRotator->LerpToRotation(0);
        OnStopShoot.Raise();
    }
}

void AutomaticGrenadeGun::TryShoot() {
    if (_weaponRecharge) _weaponRecharge->OnShoot();
    _onShoot.Invoke();
    // This is a copy, so the scatter does not move the aim itself. Only the end point's x and z
    // change: with a radius of 5, a random point (0.6, -0.4) shifts the landing by 3 and -2.
    // Height difference, apex and distance stay those of the aimed point.
    Parabaloid::ParabaloidSettings s = _aimNow->GetPbSettings();
    const engine::Vector2 p = engine::Random::insideUnitCircle();
    s.EndPosition.x += p.x * _ShootRadius;
    s.EndPosition.z += p.y * _ShootRadius;
    Fire(s, _damageRange.At(_chargeValue));
}

void AutomaticGrenadeGun::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    StopAim();
    SetTorsoAngle(0);
}

void AutomaticGrenadeGun::StartShotFXAsync() {
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    SetEnabled(false);
    _shotAsync = true;
    PlayShotSound();
    _onShoot.Invoke();
    SetTorsoAngle(48);
    CosmeticShot().Forget();
}

// Unlike the single-shot gun, this waits for StopShotFXAsync to clear _shotAsync, not for the
// recoil animation, so the effect lasts until the caller stops it.
engine::Task<> AutomaticGrenadeGun::CosmeticShot() {
    engine::Handle<AutomaticGrenadeGun> self = this;
    while (self && _shotAsync) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetTorsoAngle(0);
    SetEnabled(true);
    _shotAsync = false;
    _onStopShoot.Invoke();
}

// --- bots

void GrenadeGunBotLinker::Link() {
    // Linking twice first undoes the earlier link, so the handler is not added twice and the
    // borrowed aim is given back.
    if (_grenadeGun) Unlink();
    WeaponBotLinker::Link();
    _grenadeGun = dynamic_cast<GrenadeGunBase*>(_gun);
    if (!_grenadeGun) return;
    if (_shotSound) _grenadeGun->OnStartShoot.Add(this, &GrenadeGunBotLinker::StartShoot);
    _botAim = WeaponAim::GetGrenadeGunAim(false);
    if (_botAim) {
        auto* character = dynamic_cast<engine::Component*>(Bot);
        _botAim->SetPlayerTransform(character ? character->transform() : nullptr);
        _grenadeGun->SetAim(_botAim);
    }
}

void GrenadeGunBotLinker::Unlink() {
    WeaponBotLinker::Unlink();
    if (!_grenadeGun) return;
    _grenadeGun->OnStartShoot.Remove(this, &GrenadeGunBotLinker::StartShoot);
    if (_botAim) {
        // The gun lets go of the aim before it returns to the registry, so it cannot go on using
        // an aim it no longer holds. If another aim has been installed meanwhile, that one is left
        // in place.
        if (_grenadeGun->Aim() == _botAim) _grenadeGun->SetAim(nullptr);
        WeaponAim::ReturnGrenadeGunBotAim(_botAim);
        _botAim = nullptr;
    }
    _grenadeGun = nullptr;
}

void GrenadeGunBotLinker::StartShoot() {
    if (_sounds && _grenadeGun && CameraViewport::IsPointInViewport(_grenadeGun->transform()->position()))
        _sounds->PlayPlayerBazookaShootSound();
}

// --- the player

void GrenadeGunPlayerLinker::OnEnable() {
    // The gun must be assigned before this component is enabled, otherwise nothing is subscribed.
    if (!_gun) return;
    _gun->OnDisableWeapon.Add(this, &GrenadeGunPlayerLinker::GunPutAway);
    if (IGrenadeGunAim* aim = WeaponAim::GetGrenadeGunAim(true)) {
        aim->SetPlayerTransform(Player ? Player->transform() : nullptr);
        aim->SetIsExtraTransparent(_automatic);
        _gun->SetAim(aim);
    }
    // The automatic gun fires regardless of recharge, so it gets the aim but no recharge bar,
    // shake or ready vibration.
    if (_automatic) return;
    _gun->OnStartShoot.Add(this, &GrenadeGunPlayerLinker::StartShoot);
    _recharge = _gun->WeaponRecharge();
    if (_recharge) {
        _recharge->OnRecharged.Add(this, &GrenadeGunPlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Add(this, &GrenadeGunPlayerLinker::ChargeChanged);
    }
}

void GrenadeGunPlayerLinker::OnDisable() {
    if (!_gun) return;
    _gun->OnDisableWeapon.Remove(this, &GrenadeGunPlayerLinker::GunPutAway);
    _gun->OnStartShoot.Remove(this, &GrenadeGunPlayerLinker::StartShoot);
    // The recharge remembered by OnEnable is used here, so the handlers come off the same object
    // they were added to.
    if (_recharge) {
        _recharge->OnRecharged.Remove(this, &GrenadeGunPlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Remove(this, &GrenadeGunPlayerLinker::ChargeChanged);
        _recharge = nullptr;
    }
}

void GrenadeGunPlayerLinker::GunPutAway() {
    // Clears the aim only if the gun still holds the player's one. This relies on the registry
    // returning the same player aim on each call.
    if (_gun && _gun->Aim() == WeaponAim::GetGrenadeGunAim(true)) _gun->SetAim(nullptr);
    SetEnabled(false);
}

// Moves the bar that StartShoot shows and OnRecharged hides.
void GrenadeGunPlayerLinker::ChargeChanged(float amount) {
    if (Player && Player->InfoBar()) Player->InfoBar()->SetRechargeAmount(amount);
}

void GrenadeGunPlayerLinker::OnRecharged() {
    if (Player && Player->InfoBar()) Player->InfoBar()->HideRechargeField();
    VibrationController::VibrateShort();
}

void GrenadeGunPlayerLinker::StartShoot() {
    if (Player && Player->InfoBar()) Player->InfoBar()->ShowRechargeField();
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeSmall();
    if (_sounds) _sounds->PlayPlayerBazookaShootSound();
}

}  // namespace Tolvern::Weapon
