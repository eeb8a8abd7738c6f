/*
 * Turns drags and bot input into single rocket shots, and ties the gun to its aim display,
 * recharge, sounds and owner. AimState drives the aim: while it is entered, Update feeds the aim
 * offset to the current aim object, and TryShoot reads the end point back, takes a rocket from the
 * pool and runs Activate, Launch, SetTeam and SetDamage on it before raising the shot events. The
 * two linkers lend the gun an aim object and subscribe to its events, so what they add on linking
 * has to come off again when the gun is given up.
 */
#include "weapons/Bazooka.h"

#include <algorithm>

#include "characters/ICharacter.h"
#include "characters/InfoBar.h"
#include "characters/Player/Player.h"
#include "core/Async/Async.h"
#include "economy/GunSO.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/CameraShake.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"
#include "ui/haptics/VibrationController.h"
#include "weapons/BazookaProjectile.h"
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

void Bazooka::Awake() {
    Weapon::Awake();
    // StartAim and StopAim merely ask the state to change; setup and teardown of the aim hang on
    // these two events.
    AimState.OnEnter.Add(this, &Bazooka::OnStartAim);
    AimState.OnExit.Add(this, &Bazooka::OnStopAim);
}

void Bazooka::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    // Range and barrel reach only the aim installed at this moment. SetAim does not pass them on,
    // so an aim put in later gets them from the gun only when SetOwner runs again.
    _aimNow->SetMinMaxDistance(_MinDistance, _MaxDistance);
    _aimNow->SetBarrelTransform(_barrelTransform);
    _onTeamSet.Invoke(team);
    if (_weaponRecharge) _weaponRecharge->ToDefault();
}

void Bazooka::SetStats(int weaponLevel) {
    _damageRange.factor = _minDamageFactor;
    _damageRange.SetLevelDamage(Stats ? Stats->CalculateDamage(weaponLevel) : 0);
}

void Bazooka::IncreaseDamageByPercent(int percent) {
    Weapon::IncreaseDamageByPercent(percent);
    _damageRange.Increase(percent);
}

void Bazooka::StartAim() {
    if (IsActivated()) AimState.TryEnterState();
}

void Bazooka::AimWithDistance(float distance) {
    // With a range of 6 to 25, a distance of 15.5 gives 9.5 / 19 = 0.5, while 2 gives 0 and 40
    // gives 1. The maximum must lie above the minimum: equal values would divide by zero.
    _aimOffset = (std::clamp(distance, _MinDistance, _MaxDistance) - _MinDistance) / (_MaxDistance - _MinDistance);
}

void Bazooka::OnStartAim() {
    _aimOffset = 0;
    _chargeValue = 0.8f;
    _aimNow->ShowAim(engine::Vector3::zero, _ShootRadius, _weaponRecharge && _weaponRecharge->IsRecharged);
    _chargeValue = 0;
}

void Bazooka::OnStopAim() {
    _aimOffset = 0;
    _aimNow->HideAim();
    SetIsAutoShoot(false);
}

void Bazooka::Update() {
    if (!IsActivated() || !AimState.IsInState()) return;
    const bool recharged = _weaponRecharge && _weaponRecharge->IsRecharged;
    // Once set, the charge stays at 0.8 for the rest of this aim; the next OnStartAim puts it back
    // to 0.
    if (recharged) _chargeValue = 0.8f;
    engine::Transform* barrel = FireOrigin();
    _aimNow->UpdateAim(_aimOffset, barrel ? barrel->position() : transform()->position(), _ShootRadius, recharged);
    SetTorsoAngle(_aimNow->StartAngle());
}

void Bazooka::TryShoot() {
    if (!AimState.IsInState() && !IsAutoShoot()) return;
    if (_weaponRecharge && _weaponRecharge->IsRecharged && _projectilePool) {
        engine::Transform* barrel = FireOrigin();
        const engine::Vector3 from = barrel ? barrel->position() : transform()->position();
        const engine::Vector3 to = _aimNow->EndPosition();
        auto* rocket = dynamic_cast<BazookaProjectile*>(_projectilePool->Get());
        // When Activate refuses, it has already sent the rocket back through OnDied, so the
        // recharge is spent and the shot events are raised only for a rocket that flies.
        if (rocket && rocket->Activate(from, to, _ExplosionRadius, _MaxDistance)) {
            rocket->Launch();
            rocket->SetTeam(OwnerTeam);
            rocket->SetDamage(_damageRange.At(_chargeValue));
            _weaponRecharge->OnShoot();
            OnStartShoot.Raise();
            OnSpawnProjectile.Raise(rocket);
            OnShoot.Raise(from, to);
            _onShoot.Invoke();
        }
    }
    _aimNow->HideAim();
    StopAim();
}

void Bazooka::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    // The aim state ends before the torso is levelled, because Update writes the aiming pitch for
    // as long as the state lasts.
    StopAim();
    SetTorsoAngle(0);
}

void Bazooka::PlayShotSound() {
    if (_sounds) _sounds->PlayPlayerBazookaShootSound();
}

void Bazooka::StartShotFXAsync() {
    if (_shotAsync || !CameraViewport::IsPointInViewport(transform()->position())) return;
    SetEnabled(false);
    // Set before the coroutine starts: without a recoil animation it has nothing to wait for and
    // may clear the flag at once.
    _shotAsync = true;
    PlayShotSound();
    _onShoot.Invoke();
    CosmeticShot().Forget();
}

engine::Task<> Bazooka::CosmeticShot() {
    // The gun can be destroyed during a wait. The handle then turns false, and no member may be
    // touched after that.
    engine::Handle<Bazooka> self = this;
    while (self && IsAnimatingShoot()) co_await Common::Async::WaitFrame(this);
    if (!self) co_return;
    SetTorsoAngle(0);
    SetEnabled(true);
    _shotAsync = false;
}

// --- bots

void BazookaBotLinker::Link() {
    if (_bazooka) Unlink();  // linked already: once only
    WeaponBotLinker::Link();
    _bazooka = dynamic_cast<Bazooka*>(_gun);
    if (!_bazooka) return;
    _bazooka->OnStartShoot.Add(this, &BazookaBotLinker::StartShoot);
    _botAim = WeaponAim::GetBazookaAim(false);
    if (_botAim) {
        auto* character = dynamic_cast<engine::Component*>(Bot);
        _botAim->SetPlayerTransform(character ? character->transform() : nullptr);
        _bazooka->SetAim(_botAim);
    }
}

void BazookaBotLinker::Unlink() {
    WeaponBotLinker::Unlink();
    if (!_bazooka) return;
    _bazooka->OnStartShoot.Remove(this, &BazookaBotLinker::StartShoot);
    if (_botAim) {
        // The gun lets go of the aim before the registry gets it back, since the registry may lend
        // it to another bot. A different aim installed in the meantime stays in place.
        if (_bazooka->Aim() == _botAim) _bazooka->SetAim(nullptr);
        WeaponAim::ReturnBazookaBotAim(_botAim);
        _botAim = nullptr;
    }
    _bazooka = nullptr;
}

void BazookaBotLinker::StartShoot() {
    if (_sounds && _bazooka && CameraViewport::IsPointInViewport(_bazooka->transform()->position()))
        _sounds->PlayPlayerBazookaShootSound();
}

// --- the player

void BazookaPlayerLinker::OnEnable() {
    if (!_gun) return;
    _gun->OnStartShoot.Add(this, &BazookaPlayerLinker::StartShoot);
    _gun->OnDisableWeapon.Add(this, &BazookaPlayerLinker::GunPutAway);
    if (IBazookaAim* aim = WeaponAim::GetBazookaAim(true)) {
        aim->SetPlayerTransform(Player ? Player->transform() : nullptr);
        _gun->SetAim(aim);
    }
    // Kept in a field so that OnDisable unsubscribes from the same object that was subscribed to
    // here.
    _recharge = _gun->WeaponRecharge();
    if (_recharge) {
        _recharge->OnRecharged.Add(this, &BazookaPlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Add(this, &BazookaPlayerLinker::ChargeChanged);
    }
}

void BazookaPlayerLinker::OnDisable() {
    if (!_gun) return;
    _gun->OnStartShoot.Remove(this, &BazookaPlayerLinker::StartShoot);
    _gun->OnDisableWeapon.Remove(this, &BazookaPlayerLinker::GunPutAway);
    if (_recharge) {
        _recharge->OnRecharged.Remove(this, &BazookaPlayerLinker::OnRecharged);
        _recharge->OnChargeChanged.Remove(this, &BazookaPlayerLinker::ChargeChanged);
        _recharge = nullptr;
    }
}

void BazookaPlayerLinker::GunPutAway() {
    // Only the shared aim is withdrawn; one that somebody else has put on the gun stays.
    if (_gun && _gun->Aim() == WeaponAim::GetBazookaAim(true)) _gun->SetAim(nullptr);
    SetEnabled(false);
}

// Fills the bar that StartShoot shows at the shot and OnRecharged hides again.
void BazookaPlayerLinker::ChargeChanged(float amount) {
    if (Player && Player->InfoBar()) Player->InfoBar()->SetRechargeAmount(amount);
}

void BazookaPlayerLinker::OnRecharged() {
    if (Player && Player->InfoBar()) Player->InfoBar()->HideRechargeField();
    if (_sounds) _sounds->PlayPlayerBazookaReadySound();
    VibrationController::VibrateShort();
}

void BazookaPlayerLinker::StartShoot() {
    if (Player && Player->InfoBar()) Player->InfoBar()->ShowRechargeField();
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeMedium();
    if (_sounds) _sounds->PlayPlayerBazookaShootSound();
}

}  // namespace Tolvern::Weapon
