/*
 * Fires a hit-scan gun repeatedly while its shoot state is held, and connects it to a bot or a
 * player. Init ties entering and leaving the state to the aim and to a repeater, whose events run
 * Shoot. Each shot computes a line from the current offsets, passes it to the bullet and draws
 * offsets for the next. The linkers lend the gun an aim and listen to OnShoot; with none lent, an
 * empty aim stands in, so _aim is never null.
 */
#include "weapons/AutomaticSniperRifle.h"

#include "core/Async/EventRepeater.h"
#include "engine/scene/Transform.h"
#include "ui/CameraShake.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"
#include "weapons/SniperRifleBullet.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

void AutomaticSniperRifle::Init() {
    // Once initialized, a repeated call must not add the handlers again: a second Shoot handler
    // would double the shots.
    if (_isInitialized) return;
    Weapon::Init();
    ShootState.OnEnter.Add(this, &AutomaticSniperRifle::StartFiring);
    ShootState.OnExit.Add(this, &AutomaticSniperRifle::StopFiring);
    if (_shotsRepeater) {
        _shotsRepeater->SetEnabled(false);
        _shotsRepeater->OnEvent.Add(this, &AutomaticSniperRifle::Shoot);
    }
}

void AutomaticSniperRifle::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    // These values go to the aim held right now. SetAim does not pass them on, so an aim lent
    // later keeps its own until the next call here.
    _aim->SetBarrelTransform(_barrelTransform);
    _aim->SetMAxDistance(_maxDistance);
    _aim->SetAimRange(_aimPositionRange, _aimDirectionRange);
    _onTeamSet.Invoke(team);
    if (_weaponRecharge) _weaponRecharge->ToDefault();
}

void AutomaticSniperRifle::StartAim() {
    if (IsActivated()) ShootState.TryEnterState();
}

void AutomaticSniperRifle::DeactivateWeapon() {
    Weapon::DeactivateWeapon();
    // Leaving the shoot state runs StopFiring, so a gun put away while firing also hides its aim
    // and stops its repeater.
    StopAim();
    SetTorsoAngle(0);
}

void AutomaticSniperRifle::StartFiring() {
    // Offsets are drawn first because showing the aim can already compute a line from them.
    _aim->UpdateAimRange();
    _aim->ShowAim(_radius, true);
    if (_shotsRepeater) _shotsRepeater->SetEnabled(true);
}

void AutomaticSniperRifle::StopFiring() {
    _aim->HideAim();
    if (_shotsRepeater) _shotsRepeater->SetEnabled(false);
    SetIsAutoShoot(false);
}

void AutomaticSniperRifle::Aim(engine::Vector2) {
    _aim->UpdateAim(_radius, true);
    // With no aim lent, the bullet keeps the points it had.
    if (_bullet && HasAim()) _bullet->UpdatePoints(_aim->StartPosition(), _aim->EndPosition());
}

void AutomaticSniperRifle::Shoot() {
    if (!_bullet) return;
    Aim(engine::Vector2(0, 0));
    OnSpawnProjectile.Raise(_bullet);
    if (HasAim()) PlaySplash(_aim->StartPosition(), _aim->Direction(), _bullet->Distance(), 1);
    if (_weaponRecharge) _weaponRecharge->OnShoot();
    // The new offsets do not alter this shot, whose line Aim has already computed; they count from
    // the next Aim call.
    _aim->UpdateAimRange();
    _bullet->SetTeam(OwnerTeam);
    _bullet->Shoot(_radius, _damage, _paintDelay);
    OnShoot.Raise(engine::Vector3::zero, engine::Vector3::zero);
    _onShoot.Invoke();
}

// --- a bot

void AutomaticSniperRifleBotLinker::Link() {
    // Linking twice first gives back the earlier beam and handler.
    if (_rifle) Unlink();
    WeaponBotLinker::Link();
    _rifle = dynamic_cast<AutomaticSniperRifle*>(_gun);
    if (!_rifle) return;
    _rifle->OnShoot.Add(this, &AutomaticSniperRifleBotLinker::StartShoot);
    _botAim = WeaponAim::GetAutomaticSniperRifleAim(false);
    if (_botAim) _rifle->SetAim(_botAim);
}

void AutomaticSniperRifleBotLinker::Unlink() {
    WeaponBotLinker::Unlink();
    if (!_rifle) return;
    _rifle->OnShoot.Remove(this, &AutomaticSniperRifleBotLinker::StartShoot);
    if (_botAim) {
        // Takes the beam off only if the gun still holds it, so an aim lent by someone else stays.
        // This comes before the return to the pool, so the gun does not keep a beam that may be
        // handed out again.
        if (_rifle->Aim() == _botAim) _rifle->SetAim(nullptr);
        WeaponAim::ReturnAutomaticSniperRifleBotAim(_botAim);
        _botAim = nullptr;
    }
    _rifle = nullptr;
}

void AutomaticSniperRifleBotLinker::StartShoot(engine::Vector3, engine::Vector3) {
    if (_sounds && _rifle && CameraViewport::IsPointInViewport(_rifle->transform()->position()))
        _sounds->PlayPlayerSniperShootSound();
}

// --- the player

void AutomaticSniperRiflePlayerLinker::OnEnable() {
    if (!_gun) return;
    _gun->OnDisableWeapon.Add(this, &AutomaticSniperRiflePlayerLinker::GunPutAway);
    _gun->OnShoot.Add(this, &AutomaticSniperRiflePlayerLinker::StartShoot);
    if (IAutomaticSniperRifleAim* aim = WeaponAim::GetAutomaticSniperRifleAim(true)) {
        aim->SetIsExtraTransparent(true);
        _gun->SetAim(aim);
    }
}

// Removes only the handlers; the player's aim is taken off the gun in GunPutAway.
void AutomaticSniperRiflePlayerLinker::OnDisable() {
    if (!_gun) return;
    _gun->OnDisableWeapon.Remove(this, &AutomaticSniperRiflePlayerLinker::GunPutAway);
    _gun->OnShoot.Remove(this, &AutomaticSniperRiflePlayerLinker::StartShoot);
}

void AutomaticSniperRiflePlayerLinker::GunPutAway() {
    if (_gun && _gun->Aim() == WeaponAim::GetAutomaticSniperRifleAim(true)) _gun->SetAim(nullptr);
    SetEnabled(false);
}

void AutomaticSniperRiflePlayerLinker::StartShoot(engine::Vector3, engine::Vector3) {
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeSmall();
    if (_sounds) _sounds->PlayPlayerSniperShootSound();
}

}  // namespace Tolvern::Weapon
