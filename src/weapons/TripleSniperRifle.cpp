/*
 * Fires a salvo as a chain of events: a release on a full charge turns on the repeater, every tick
 * of it runs one shot, and the last shot turns it off. For each shot the aim is turned one step
 * and the new beam's end points go to the bullet. _isShooting is set when aiming starts and
 * cleared when the salvo ends, and holds back OnStopShoot meanwhile. The linkers lend the rifle an
 * aim and answer its events; _aim is never null, since SetAim(nullptr) puts the empty aim back.
 */
#include "weapons/TripleSniperRifle.h"

#include "characters/InfoBar.h"
#include "characters/Player/Player.h"
#include "core/Async/EventRepeater.h"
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

bool TripleSniperRifle::SalvoRunning() const {
    return _shotsRepeater && _shotsRepeater->enabled();
}

void TripleSniperRifle::Init() {
    // Keeps a second call from subscribing the handlers twice.
    if (_isInitialized) return;
    Weapon::Init();
    AimState.OnEnter.Add(this, &TripleSniperRifle::OnStartAim);
    AimState.OnExit.Add(this, &TripleSniperRifle::OnStopAim);
    if (_shotsRepeater) {
        _shotsRepeater->SetEnabled(false);
        _shotsRepeater->OnEvent.Add(this, &TripleSniperRifle::Shoot);
    }
}

void TripleSniperRifle::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    // These settings reach only the aim held now; SetAim passes none of them on, so an aim must be
    // set before this call to receive them.
    _aim->SetBarrelTransform(_barrelTransform);
    _aim->SetMAxDistance(_maxDistance);
    _aim->SetAimRange(_aimPositionRange, _aimDirectionRange);
    _onTeamSet.Invoke(team);
    if (_weaponRecharge) _weaponRecharge->ToDefault();
}

void TripleSniperRifle::StartAim() {
    if (IsActivated()) AimState.TryEnterState();
}

void TripleSniperRifle::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    StopAim();
    // Drops the shots still due; StopAim alone would leave the repeater running and _isShooting
    // set.
    StopSalvo();
    SetTorsoAngle(0);
}

void TripleSniperRifle::OnStartAim() {
    _aim->UpdateAimRange();
    _aim->ShowAim(_radius, Recharged());
    _isShooting = true;
}

// _isShooting is left set, because TryShoot leaves the aim state just as the salvo starts;
// StopSalvo clears it.
void TripleSniperRifle::OnStopAim() {
    _aim->HideAim();
    SetIsAutoShoot(false);
}

void TripleSniperRifle::Aim(engine::Vector2) {
    _aim->UpdateAim(_radius, Recharged());
    if (_bullet && HasAim()) _bullet->UpdatePoints(_aim->StartPosition(), _aim->EndPosition());
}

void TripleSniperRifle::TryShoot() {
    _aim->HideAim();
    if (!Recharged() || !_shotsRepeater) return;
    // One charge pays for the whole salvo, spent before the first shot.
    _weaponRecharge->OnShoot();
    engine::Debug::Log("ShootRepeater");
    // Reset before the repeater starts, as a salvo cut short leaves the index part way.
    _shootIndex = 0;
    _shotsRepeater->SetEnabled(true);
    StopAim();
    OnStartShoot.Raise();
}

void TripleSniperRifle::Shoot() {
    if (!_bullet || _bulletsPerShoot < 2) return StopSalvo();
    // The order matters: turn the aim to this shot's step, let Aim refresh the beam and the
    // bullet's points, then fire along them. With 3 shots the steps are 0, 1 and 2; after step 2
    // the index becomes 3 and the salvo ends.
    _aim->UpdateDirectionByStep(_shootIndex, _bulletsPerShoot);
    Aim(engine::Vector2(0, 0));
    OnSpawnProjectile.Raise(_bullet);
    if (HasAim()) PlaySplash(_aim->StartPosition(), _aim->Direction(), _bullet->Distance(), 0.7f);
    _bullet->SetTeam(OwnerTeam);
    _bullet->Shoot(_radius, _damage, _paintDelay);
    OnShoot.Raise(engine::Vector3::zero, engine::Vector3::zero);
    _onShoot.Invoke();
    OnShootOnce.Raise(_shootIndex);
    if (++_shootIndex >= _bulletsPerShoot) StopSalvo();
}

void TripleSniperRifle::StopSalvo() {
    _isShooting = false;
    if (_shotsRepeater) _shotsRepeater->SetEnabled(false);
}

void TripleSniperRifle::Update() {
    // Raised on every frame while the gun is idle, not once, so a handler must bear repeats.
    if (IsActivated() && !_isShooting && !RecoilPlaying()) OnStopShoot.Raise();
}

// --- a bot

void TripleSniperRifleBotLinker::Link() {
    // Linking again first gives back the borrowed aim and the handler, so neither is held twice.
    if (_rifle) Unlink();
    WeaponBotLinker::Link();
    _rifle = dynamic_cast<TripleSniperRifle*>(_gun);
    if (!_rifle) return;
    _rifle->OnShootOnce.Add(this, &TripleSniperRifleBotLinker::Shoot);
    _botAim = WeaponAim::GetAutomaticSniperRifleAim(false);
    if (_botAim) _rifle->SetAim(_botAim);
}

void TripleSniperRifleBotLinker::Unlink() {
    WeaponBotLinker::Unlink();
    if (!_rifle) return;
    _rifle->OnShootOnce.Remove(this, &TripleSniperRifleBotLinker::Shoot);
    if (_botAim) {
        // Taken off the rifle before it returns to the pool, and only if no other aim has replaced
        // it meanwhile.
        if (_rifle->Aim() == _botAim) _rifle->SetAim(nullptr);
        WeaponAim::ReturnAutomaticSniperRifleBotAim(_botAim);
        _botAim = nullptr;
    }
    _rifle = nullptr;
}

void TripleSniperRifleBotLinker::Shoot(int index) {
    if (_sounds && _rifle && CameraViewport::IsPointInViewport(_rifle->transform()->position()))
        _sounds->PlayTrippleSniperRifleShootSound(index);
}

// --- the player

void TripleSniperRiflePlayerLinker::OnEnable() {
    if (!_gun) return;
    _gun->OnDisableWeapon.Add(this, &TripleSniperRiflePlayerLinker::GunPutAway);
    _gun->OnStartShoot.Add(this, &TripleSniperRiflePlayerLinker::StartShoot);
    _gun->OnShootOnce.Add(this, &TripleSniperRiflePlayerLinker::Shoot);
    if (IAutomaticSniperRifleAim* aim = WeaponAim::GetAutomaticSniperRifleAim(true)) {
        aim->SetIsExtraTransparent(true);
        _gun->SetAim(aim);
    }
    _recharge = _gun->WeaponRecharge();
    if (_recharge) {
        _recharge->OnRecharged.Add(this, &TripleSniperRiflePlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Add(this, &TripleSniperRiflePlayerLinker::ChargeChanged);
    }
}

// The aim stays on the gun here; GunPutAway takes it off.
void TripleSniperRiflePlayerLinker::OnDisable() {
    if (!_gun) return;
    _gun->OnDisableWeapon.Remove(this, &TripleSniperRiflePlayerLinker::GunPutAway);
    _gun->OnStartShoot.Remove(this, &TripleSniperRiflePlayerLinker::StartShoot);
    _gun->OnShootOnce.Remove(this, &TripleSniperRiflePlayerLinker::Shoot);
    if (_recharge) {
        _recharge->OnRecharged.Remove(this, &TripleSniperRiflePlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Remove(this, &TripleSniperRiflePlayerLinker::ChargeChanged);
        _recharge = nullptr;
    }
}

void TripleSniperRiflePlayerLinker::GunPutAway() {
    if (_gun && _gun->Aim() == WeaponAim::GetAutomaticSniperRifleAim(true)) _gun->SetAim(nullptr);
    SetEnabled(false);
}

void TripleSniperRiflePlayerLinker::ChargeChanged(float amount) {
    if (Player && Player->InfoBar()) Player->InfoBar()->SetRechargeAmount(amount);
}

void TripleSniperRiflePlayerLinker::OnRecharged() {
    if (Player && Player->InfoBar()) Player->InfoBar()->HideRechargeField();
    if (_sounds) _sounds->PlayPlayerSniperReadySound();
    VibrationController::VibrateShort();
}

void TripleSniperRiflePlayerLinker::StartShoot() {
    if (Player && Player->InfoBar()) Player->InfoBar()->ShowRechargeField();
}

void TripleSniperRiflePlayerLinker::Shoot(int index) {
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeSmall();
    if (_sounds) _sounds->PlayTrippleSniperRifleShootSound(index);
}

}  // namespace Tolvern::Weapon
