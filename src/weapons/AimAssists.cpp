/*
 * Runs a tapped shot as a small state machine, with each gun kind supplying its own range, aim
 * step and trigger. Setup binds a gun first; TryShootNearest then either fires ahead within the
 * same call or stores the target's position and raises the gun's auto-shoot flag. While that flag
 * is up, ShootAuto advances the turn from Update, and on the last frame it fires and lowers the
 * flag. The flag lives on the gun, so the assist and the gun read one state.
 */
#include "weapons/AimAssists.h"

#include <algorithm>

#include "characters/ITargetable.h"
#include "characters/Player/Player.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/AngleCalculator.h"
#include "weapons/AutomaticSniperRifle.h"
#include "weapons/BigBlobber.h"
#include "weapons/IAim.h"
#include "weapons/PlayerAimAssist.h"
#include "weapons/ShotGun.h"
#include "weapons/SniperRifle.h"
#include "weapons/SniperRifleBullet.h"
#include "weapons/TripleSniperRifle.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

// --- the shared turn

bool AimAssistBase::IsAutoShoot() {
    return _gun && _gun->IsAutoShoot();
}

void AimAssistBase::Setup(Player* player, Weapon* gun) {
    _player = player;
    // Cleared first, so a refused gun also drops the one bound before; with _gun null the tap and
    // the turn both return early.
    _gun = nullptr;
    if (gun && Accept(gun)) {
        _gun = gun;
        return;
    }
    engine::Debug::LogError(gameObject()->name() + ": the aim assist takes a " + Kind() + ", not this gun; no assist");
}

engine::Transform* AimAssistBase::Owner() const {
    return _player ? _player->transform() : nullptr;
}

float AimAssistBase::AngleTo() const {
    engine::Transform* owner = Owner();
    // Works from the two positions alone, so turning the player during the turn does not change
    // the result.
    return owner ? AngleCalculator::GetAngle(owner->position(), _autoShootPosition) : 0;
}

void AimAssistBase::TryShootNearest() {
    // A stale binding of a gun the player no longer holds does nothing.
    if (!_gun || !_player || _player->Weapon() != _gun) return;
    WeaponRecharge* recharge = _gun->WeaponRecharge();
    // A tap during the recharge is dropped, not kept for later.
    if (!recharge || !recharge->IsRecharged) return;
    engine::Transform* owner = Owner();
    const AimProperties& aim = _gun->AimProperties();
    ITargetable* target = PlayerAimAssist::TryGetTargetForAutoShoot(_player->Team(), owner->position(), owner->forward(),
                                                                    Range(), aim.MinYOffset, aim.MaxYOffset);
    if (!target) return ShootForward();
    // The position is taken once, at the tap: the turn does not follow a target that moves
    // afterwards.
    _autoShootPosition = target->GetTargetPosition();
    const engine::Vector3 to = _autoShootPosition - owner->position();
    const float m = to.magnitude();
    // A target on the player's own spot has no direction, so the zero vector gives a dot of 0. A
    // volley gun then turns for 0.2 * (1 - 0.5) = 0.1 s, as for a target square to the side.
    const float c = engine::Vector3::Dot(m > 0.00001f ? to / m : engine::Vector3::zero, owner->forward());
    _currentAutoShootDuration = TurnDuration(c);
    _gun->SetIsAutoShoot(true);
    _autoShootTime = 0;
}

void AimAssistBase::ShootAuto() {
    if (!_gun || !_gun->IsAutoShoot() || !_player) return;
    // A turn of no length ends at once: 0 / 0 at time scale 0 would never reach 1.
    _autoShootTime = _currentAutoShootDuration > 0
                         ? std::min(_autoShootTime + engine::Time::deltaTime() / _currentAutoShootDuration, 1.0f)
                         : 1.0f;
    engine::Transform* owner = Owner();
    const engine::Vector3 forward = owner->forward();
    const engine::Vector3 to = _autoShootPosition - owner->position();
    const float m = to.magnitude();
    const engine::Vector3 u = m > 0.00001f ? to / m : engine::Vector3::zero;
    // The blend starts from the forward read this frame, not the one at the tap, so each share is
    // taken of what is left of the turn; at 1 it is exactly the target's direction.
    if (PlayerMover* mover = _player->GetPlayerMover())
        mover->RotateInstant(forward + (u - forward) * std::clamp(_autoShootTime, 0.0f, 1.0f));
    AimStep(_autoShootTime);
    // The exact comparison holds because std::min above ends the time at 1.0f itself.
    if (_autoShootTime == 1) {
        Shoot();
        // Lowered only after the shot, so the gun still sees the flag while it fires.
        _gun->SetIsAutoShoot(false);
    }
}

// --- volley guns

float VolleyGunAimAssist::Range() {
    return _volleyGun ? _volleyGun->ShotDistance() : 0;
}
void VolleyGunAimAssist::ShootForward() {
    // Clears the angle an earlier aimed shot may have left.
    _volleyGun->SetYAngle(0);
    // Raised and lowered around the shot within one call, so Update never sees it and no turn
    // starts.
    _volleyGun->SetIsAutoShoot(true);
    _volleyGun->TryShoot();
    _volleyGun->SetIsAutoShoot(false);
}
void VolleyGunAimAssist::AimStep(float time) {
    _volleyGun->SetYAngle(AngleTo() * time);
}
void VolleyGunAimAssist::Shoot() {
    _volleyGun->TryShoot();
}
bool ShotGunAimAssist::Accept(Weapon* gun) {
    // Stores the cast and tests it at once. The aim and shoot hooks use the pointer unchecked,
    // since the base calls them only while _gun is set, which needs a true result here.
    return (_volleyGun = dynamic_cast<ShotGun*>(gun)) != nullptr;
}
bool BigBlobberAimAssist::Accept(Weapon* gun) {
    return (_volleyGun = dynamic_cast<BigBlobber*>(gun)) != nullptr;
}

// --- the sniper rifle

bool SniperRifleAimAssist::Accept(Weapon* gun) {
    return (_rifle = dynamic_cast<SniperRifle*>(gun)) != nullptr;
}
float SniperRifleAimAssist::Range() {
    return _rifle ? _rifle->MaxDistance() : 0;
}
void SniperRifleAimAssist::ChargeAndAim() {
    const bool recharged = _rifle->WeaponRecharge() && _rifle->WeaponRecharge()->IsRecharged;
    _rifle->Charge(SniperRifle::kDragCharge);
    // The radius goes with the charge: with a charge of 0.8, a range of 1 to 2 gives 1.8.
    const float radius = _rifle->MinRadius() + (_rifle->MaxRadius() - _rifle->MinRadius()) * SniperRifle::kDragCharge;
    _rifle->CurrentRadius(radius);
    _rifle->Aim()->UpdateAim(radius, recharged);
    // An empty sniper aim throws when asked for its start point, so the beam's points are read
    // only behind HasAim().
    if (_rifle->HasAim() && _rifle->Bullet())
        _rifle->Bullet()->UpdatePoints(_rifle->Aim()->StartPosition(), _rifle->Aim()->EndPosition());
}
void SniperRifleAimAssist::ShootForward() {
    ChargeAndAim();
    _rifle->SetYAngle(0);
    _rifle->TryShoot();
}
void SniperRifleAimAssist::AimStep(float time) {
    ChargeAndAim();
    _rifle->SetYAngle(AngleTo() * time);
}
void SniperRifleAimAssist::Shoot() {
    _rifle->TryShoot();
}

// --- the salvo and automatic rifles

template <class Rifle>
void AimSpread(Rifle* rifle) {
    // Passes true for the recharged state because TryShootNearest has already tested it before any
    // aiming begins.
    rifle->Aim()->UpdateAim(rifle->Radius(), true);
    if (rifle->HasAim() && rifle->Bullet())
        rifle->Bullet()->UpdatePoints(rifle->Aim()->StartPosition(), rifle->Aim()->EndPosition());
}

bool TripleSniperRifleAimAssist::Accept(Weapon* gun) {
    return (_rifle = dynamic_cast<TripleSniperRifle*>(gun)) != nullptr;
}
float TripleSniperRifleAimAssist::Range() {
    return _rifle ? _rifle->MaxDistance() : 0;
}
void TripleSniperRifleAimAssist::AimLine() {
    AimSpread(_rifle);
}
void TripleSniperRifleAimAssist::ShootForward() {
    AimLine();
    _rifle->SetYAngle(0);
    _rifle->TryShoot();
}
void TripleSniperRifleAimAssist::AimStep(float time) {
    AimLine();
    _rifle->SetYAngle(AngleTo() * time);
}
void TripleSniperRifleAimAssist::Shoot() {
    _rifle->TryShoot();
}

bool AutomaticSniperRifleAimAssist::Accept(Weapon* gun) {
    return (_rifle = dynamic_cast<AutomaticSniperRifle*>(gun)) != nullptr;
}
float AutomaticSniperRifleAimAssist::Range() {
    return _rifle ? _rifle->MaxDistance() : 0;
}
void AutomaticSniperRifleAimAssist::AimLine() {
    AimSpread(_rifle);
}
void AutomaticSniperRifleAimAssist::ShootForward() {
    AimLine();
    _rifle->SetYAngle(0);
    // Calls Shoot() where the other kinds call TryShoot(); the recharge was tested at the tap.
    _rifle->Shoot();
}
void AutomaticSniperRifleAimAssist::AimStep(float time) {
    AimLine();
    _rifle->SetYAngle(AngleTo() * time);
}
void AutomaticSniperRifleAimAssist::Shoot() {
    _rifle->Shoot();
}

// --- the explosive guns

bool TrajectoryAimAssist::Accept(Weapon* gun) {
    // Casts to an interface, not a gun class, so one assist serves every gun that implements it.
    return (_explGun = dynamic_cast<IExplGunAimAssistable*>(gun)) != nullptr;
}
float TrajectoryAimAssist::Range() {
    return _explGun ? _explGun->MaxDistance() : 0;
}
void TrajectoryAimAssist::Aim(float offset, float angle) {
    const float min = _explGun->MinDistance(), max = _explGun->MaxDistance();
    // Turns a distance into a 0..1 share of the gun's range: with 2 to 10, a distance of 8 gives
    // 0.75 and anything under 2 gives 0. Equal ends give 0 instead of a division by zero.
    const float aimOffset = max > min ? (std::clamp(offset, min, max) - min) / (max - min) : 0;
    engine::Transform* origin = _explGun->FireOrigin();
    _explGun->_aim()->UpdateAim(aimOffset, origin ? origin->position() : engine::Vector3::zero,
                                _explGun->ShootRadius(), true);
    _gun->SetTorsoAngle(angle);
}
void TrajectoryAimAssist::ShootForward() {
    Aim(_explGun->MaxDistance() * 0.8f, _explGun->_aim()->StartAngle());
    _explGun->SetIsAutoShoot(true);
    _explGun->TryShoot();
    _explGun->SetIsAutoShoot(false);
}
void TrajectoryAimAssist::AimStep(float time) {
    engine::Transform* owner = Owner();
    const float a = owner ? (_autoShootPosition - owner->position()).magnitude() : 0;
    // Short distances early in the turn clamp to the minimum: for a target 6 away and a range of 2
    // to 10, time 0.25 gives 1.5 and so a share of 0, time 0.5 gives 0.125 and time 1 gives 0.5.
    Aim(a * time, _explGun->_aim()->StartAngle());
}
void TrajectoryAimAssist::Shoot() {
    _explGun->TryShoot();
}

}  // namespace Tolvern::Weapon
