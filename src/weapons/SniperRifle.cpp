/*
 * Takes the rifle from aim to shot and ties a bot or the player to it. StartAim enters AimState,
 * whose handlers show and hide the beam. Aim copies the beam's ends into the bullet and TryShoot
 * fires along those stored ends, so the beam has to be updated before the shot. The bot and player
 * linkers install a beam with SetAim and listen to OnStartShoot for their effects.
 */
#include "weapons/SniperRifle.h"

#include "characters/InfoBar.h"
#include "characters/Player/Player.h"
#include "economy/GunSO.h"
#include "engine/log/Debug.h"
#include "engine/scene/Transform.h"
#include "ui/CameraShake.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"
#include "ui/haptics/VibrationController.h"
#include "weapons/SniperRifleBullet.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

void SniperRifle::Init() {
    // Without this guard a second Init would subscribe both aim handlers again.
    if (_isInitialized) return;
    Weapon::Init();
    AimState.OnEnter.Add(this, &SniperRifle::OnStartAim);
    AimState.OnExit.Add(this, &SniperRifle::OnStopAim);
}

void SniperRifle::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    // The barrel and range go to the aim installed at this moment; SetAim itself passes neither
    // on.
    _aim->SetBarrelTransform(_barrelTransform);
    _aim->SetMAxDistance(_maxDistance);
    _onTeamSet.Invoke(team);
    if (_weaponRecharge) _weaponRecharge->ToDefault();
}

void SniperRifle::SetStats(int weaponLevel) {
    _damageRange.factor = _minDamageFactor;
    // A gun without Stats gets a level damage of 0.
    _damageRange.SetLevelDamage(Stats ? Stats->CalculateDamage(weaponLevel) : 0);
}

void SniperRifle::IncreaseDamageByPercent(int percent) {
    Weapon::IncreaseDamageByPercent(percent);
    _damageRange.Increase(percent);
}

void SniperRifle::StartAim() {
    if (IsActivated()) AimState.TryEnterState();
}

void SniperRifle::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    // Leaving AimState runs OnStopAim, which hides the beam and clears the shooting and auto-shoot
    // flags.
    StopAim();
    SetTorsoAngle(0);
}

void SniperRifle::OnStartAim() {
    _currentRadius = _minRadius;
    // ShowAim comes before the points are read because a player's or bot's beam computes its ends
    // inside that call.
    _aim->ShowAim(_minRadius, Recharged());
    // A release without a drag fires along the beam shown at the aim's start.
    if (_bullet && HasAim()) _bullet->UpdatePoints(_aim->StartPosition(), _aim->EndPosition());
    _isShooting = true;
    _charge = 0;
}

void SniperRifle::OnStopAim() {
    _aim->HideAim();
    _isShooting = false;
    SetIsAutoShoot(false);
}

void SniperRifle::Aim(engine::Vector2) {
    const bool recharged = Recharged();
    if (recharged) {
        _charge = kDragCharge;
        _currentRadius = _minRadius + (_maxRadius - _minRadius) * kDragCharge;
    }
    _aim->UpdateAim(_currentRadius, recharged);
    // With the empty aim the bullet keeps its last line instead of taking points from a beam that
    // is not there.
    if (_bullet && HasAim()) _bullet->UpdatePoints(_aim->StartPosition(), _aim->EndPosition());
}

void SniperRifle::TryShoot() {
    _aim->HideAim();
    if (Recharged() && _bullet) {
        _weaponRecharge->OnShoot();
        // The hit handling links itself to the bullet here, before the sweep.
        OnSpawnProjectile.Raise(_bullet);
        if (_barrelTransform) PlaySplash(_bullet->StartPos(), _barrelTransform->right(), _bullet->Distance(), 1);
        // The team must be set before Shoot, which reports its hits inside the call. When
        // OnStartShoot and OnShoot are raised below, those hits have already been handled.
        _bullet->SetTeam(OwnerTeam);
        _bullet->Shoot(_currentRadius, ShotDamage(), _paintDelay);
        OnStartShoot.Raise();
        OnShoot.Raise(_bullet->StartPos(), _bullet->EndPos());
        _onShoot.Invoke();
        // Ending the aim leaves charge and radius as they were; OnStartAim is what takes them back
        // to the minimum.
        StopAim();
    }
    _isShooting = false;
}

void SniperRifle::Update() {
    // The idle report repeats on every such frame.
    if (IsActivated() && !_isShooting && !RecoilPlaying()) OnStopShoot.Raise();
}

// --- a bot

void SniperRifleBotLinker::Link() {
    // Linking again first undoes the old link, so the handler is not added twice and the borrowed
    // beam is returned.
    if (_rifle) Unlink();
    WeaponBotLinker::Link();
    _rifle = dynamic_cast<SniperRifle*>(_gun);
    if (!_rifle) return;
    _rifle->OnStartShoot.Add(this, &SniperRifleBotLinker::StartShoot);
    _botAim = WeaponAim::GetRifleAim(false);
    if (_botAim) _rifle->SetAim(_botAim);
}

void SniperRifleBotLinker::Unlink() {
    WeaponBotLinker::Unlink();
    if (!_rifle) return;
    _rifle->OnStartShoot.Remove(this, &SniperRifleBotLinker::StartShoot);
    if (_botAim) {
        // The rifle lets go of the beam before it returns to the pool, or it would keep steering
        // one that another bot may get. A different aim installed meanwhile is left in place.
        if (_rifle->Aim() == _botAim) _rifle->SetAim(nullptr);
        WeaponAim::ReturnSniperRifleBotAim(_botAim);
        _botAim = nullptr;
    }
    _rifle = nullptr;
}

void SniperRifleBotLinker::StartShoot() {
    if (_sounds && _rifle && CameraViewport::IsPointInViewport(_rifle->transform()->position()))
        _sounds->PlayPlayerSniperShootSound();
}

// --- the player

void SniperRiflePlayerLinker::OnEnable() {
    // The gun has to be assigned before this is enabled; otherwise nothing is subscribed and no
    // beam is installed.
    if (!_gun) return;
    _gun->OnDisableWeapon.Add(this, &SniperRiflePlayerLinker::GunPutAway);
    _gun->OnStartShoot.Add(this, &SniperRiflePlayerLinker::StartShoot);
    if (ISniperRifleAim* aim = WeaponAim::GetRifleAim(true)) {
        aim->SetIsExtraTransparent(false);
        _gun->SetAim(aim);
    }
    // Kept in a field so that OnDisable removes the handlers from the same object they were added
    // to.
    _recharge = _gun->WeaponRecharge();
    if (_recharge) {
        _recharge->OnRecharged.Add(this, &SniperRiflePlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Add(this, &SniperRiflePlayerLinker::ChargeChanged);
    }
}

void SniperRiflePlayerLinker::OnDisable() {
    engine::Debug::Log("SniperRiflePlayerLinker");
    if (!_gun) return;
    _gun->OnDisableWeapon.Remove(this, &SniperRiflePlayerLinker::GunPutAway);
    _gun->OnStartShoot.Remove(this, &SniperRiflePlayerLinker::StartShoot);
    if (_recharge) {
        _recharge->OnRecharged.Remove(this, &SniperRiflePlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Remove(this, &SniperRiflePlayerLinker::ChargeChanged);
        _recharge = nullptr;
    }
}

void SniperRiflePlayerLinker::GunPutAway() {
    // The gun loses its aim just when that is still the player's beam; another one stays.
    if (_gun && _gun->Aim() == WeaponAim::GetRifleAim(true)) _gun->SetAim(nullptr);
    SetEnabled(false);
}

void SniperRiflePlayerLinker::ChargeChanged(float amount) {
    if (Player && Player->InfoBar()) Player->InfoBar()->SetRechargeAmount(amount);
}

void SniperRiflePlayerLinker::OnRecharged() {
    if (Player && Player->InfoBar()) Player->InfoBar()->HideRechargeField();
    if (_sounds) _sounds->PlayPlayerSniperReadySound();
    VibrationController::VibrateShort();
}

// TryShoot raises this after the sweep, so a release before the recharge causes no shake, sound or
// recharge bar.
void SniperRiflePlayerLinker::StartShoot() {
    if (Player && Player->InfoBar()) Player->InfoBar()->ShowRechargeField();
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeSmall();
    if (_sounds) _sounds->PlayPlayerSniperShootSound();
}

}  // namespace Tolvern::Weapon
