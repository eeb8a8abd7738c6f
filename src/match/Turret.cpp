/*
 * Runs a turret's ownership and its active state from the fill of one paint tank. A hit fills or
 * drains the tank, and the tank's change event comes back into TankAmountChanged, which switches
 * the state, and into Flasher, which shows the hit. Writing the tank can therefore re-enter this
 * class, so the methods that switch the state set _isActive before they write it. After OnlineMode
 * that event no longer switches anything, and SetCurrent01 runs the same check by hand.
 */
#include "match/Turret.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "characters/ICharacter.h"
#include "characters/Input/InputInit.h"
#include "core/Game.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/TurretFill.h"
#include "match/TurretFlasher.h"
#include "match/TurretRenderer.h"
#include "match/TurretRotator.h"
#include "match/TurretShooter.h"
#include "match/TurretTargetDetector.h"
#include "online/RemoteTurretTargetDetector.h"
#include "platform/ITolvernAnalytics.h"

namespace Tolvern {

namespace {
std::string HealthTeamText(float health01, std::uint8_t team) {
    std::ostringstream out;
    // The cast makes the team print as a number; a stream would write a uint8_t as a character.
    out << "health " << health01 << ", team " << static_cast<int>(team);
    return out.str();
}
}  // namespace

void Turret::Awake() {
    _transform = transform();
    if (_turretFill) {
        _turretFill->OnChanged().Add(this, &Turret::TankAmountChanged);
        _turretFill->OnChanged().Add(this, &Turret::Flasher);
    }
}

void Turret::Init() {
    if (_turetTargetDetector) _turetTargetDetector->Init(this);
    if (Shooter) Shooter->Init(this);
    _transform = transform();
    _targetType = ::Tolvern::TargetType::Turret;
}

IHealth* Turret::Health() const {
    return _turretFill;
}

void Turret::DoDamage(ICharacter* attacker, float damage) {
    // Paint belongs to the team of whoever threw it; without one there is nobody to credit.
    if (attacker == nullptr || _turretFill == nullptr) return;
    const ::Tolvern::Team team = attacker->Team();
    // Taken before the tank changes, because the change event can activate the turret inside Fill.
    // With a fresh read, the capturing hit would look like a hit on an active turret and return
    // below without setting the owner.
    const bool wasActive = _isActive;
    if (wasActive && team != _teamOwner)
        _turretFill->Drain(damage);
    else
        _turretFill->Fill(damage);
    if (wasActive) return;
    if (InputInit::IsPlayer(attacker) && Game::Analytics) Game::Analytics->PlayerFillTurret();
    // An inactive tank does not remember whose paint it holds. If Team1 brings it to 0.06 and
    // Team2 adds 0.05, the tank is at 0.11 and Team2 takes the turret.
    if (_turretFill->Current01() >= kCaptureShare) TeamOwnerSetter(team);
}

void Turret::TeamOwnerSetter(::Tolvern::Team newOwner) {
    // Listeners run before _teamOwner changes: Team() still gives them the old owner, and the
    // argument is the new one.
    if (newOwner != _teamOwner) _onTeamSet.Invoke(newOwner);
    _teamOwner = newOwner;
}

void Turret::ActivateTurret() {
    // Raised while IsActive() is still false.
    _onActivation.Invoke(GetTargetPosition());
    _isActive = true;
    if (_turetRotator) _turetRotator->Activate();
}

void Turret::DeactivateTurret() {
    // Cleared first, so the change event from emptying the tank finds an inactive turret below the
    // capture share and does nothing more.
    _isActive = false;
    if (_turetRotator) _turetRotator->Deactivate();
    TeamOwnerSetter(::Tolvern::Team::Neutral);
    if (_turretFill) _turretFill->SetCurrent01(0);
}

void Turret::ForceActivate(::Tolvern::Team ownerTeam) {
    TeamOwnerSetter(ownerTeam);
    // Set before the tank is filled; otherwise the change event would call ActivateTurret, with
    // its activation event and the ordinary head movement.
    _isActive = true;
    if (_turretFill) _turretFill->SetCurrent01(1);
    if (_turetRotator) _turetRotator->ForceActivate();
}

void Turret::ForceDeactivate() {
    TeamOwnerSetter(::Tolvern::Team::Neutral);
    _isActive = false;
    if (_turetRotator) _turetRotator->ForceDeactivate();
    if (_turretFill) _turretFill->SetCurrent01(0);
    // Comes last, because emptying the tank calls Flasher through the change event and could start
    // a new flash.
    if (_turretFlasher) _turretFlasher->DisableFlash();
}

void Turret::EmptyTurret() {
    if (_turretFill) _turretFill->SetCurrent01(0);
    // Called directly so that an active turret switches off even when the tank event is not
    // connected, as after OnlineMode. A repeated call finds it inactive and changes nothing.
    TankAmountChanged(0);
}

void Turret::ActivateTurretFollow() {
    // Following needs an active rotator, but the shooter below is switched on either way.
    if (_turetRotator && _turetRotator->IsRotatorActive() && _turetTargetDetector)
        _turetRotator->ActivateFollow(_turetTargetDetector->Target());
    if (Shooter) Shooter->ActivateShooter();
}

void Turret::DeactivateTurretFollow() {
    if (_turetRotator) _turetRotator->DeactivateFollow();
    if (Shooter) Shooter->DeactivateShooter();
}

void Turret::TurretShooted() {
    if (_turetRotator) _turetRotator->Pause(true);
    _onShooted.Invoke(GetTargetPosition());
    // Paid last: the drain may empty the tank and deactivate the turret, and by then the shot
    // event has gone out.
    if (_turretFill) _turretFill->Drain(kShotCost);
}

void Turret::AfterRecoil() {
    if (_turetRotator) _turetRotator->Pause(false);
}

void Turret::Flasher(float byAmount) {
    // Only the sign of the change is passed on; zero counts as a loss.
    if (_turretFlasher) _turretFlasher->Flash(GetTargetPosition(), byAmount > 0);
}

void Turret::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
    if (_turretFlasher) _turretFlasher->SetDefaultPosition(position);
}

void Turret::SetRotation(engine::Quaternion rotation) {
    transform()->SetRotation(rotation);
}

void Turret::TankAmountChanged(float) {
    if (_turretFill == nullptr) return;
    const float fill = _turretFill->Current01();
    // Compares with the smallest normal float, so only zero or a denormal remainder counts as
    // empty. At 0.05 an active turret stays active, while an inactive one needs 0.1 to start.
    if (_isActive && fill < std::numeric_limits<float>::min()) DeactivateTurret();
    if (_isActive) return;
    if (fill >= kCaptureShare) ActivateTurret();
}

void Turret::OnlineMode() {
    // Only the state switch is disconnected; Flasher stays, so tank changes still flash. Call this
    // once per turret, since each call adds another remote detector.
    if (_turretFill) _turretFill->OnChanged().Remove(this, &Turret::TankAmountChanged);
    if (_turetTargetDetector) _turetTargetDetector->SetEnabled(false);
    _remoteTarget = gameObject()->AddComponent<Online::RemoteTurretTargetDetector>();
    if (_turetRotator && _turetRotator->IsRotatorActive()) _turetRotator->ActivateFollow(_remoteTarget);
}

void Turret::SetCurrent01(float health01, std::uint8_t team) {
    // Server values are outside input: a bad one must not corrupt the tank or the owner.
    if (!std::isfinite(health01) || health01 < 0.0f || health01 > 1.0f ||
        team > static_cast<std::uint8_t>(::Tolvern::Team::Neutral)) {
        engine::Debug::LogWarning("Turret.SetCurrent01: refused " + HealthTeamText(health01, team));
        return;
    }
    if (health01 < 1.0f)
        engine::Debug::Log("Turret.SetCurrent01: " + HealthTeamText(health01, team));
    if (_turretFill) _turretFill->SetCurrent01(health01);
    // The owner is set before the check below, so a turret that activates there already has its
    // team. An active turret sent an empty tank ends up Neutral, whatever team came with it.
    TeamOwnerSetter(static_cast<::Tolvern::Team>(team));
    TankAmountChanged(0);
}

bool Turret::CanBeTargetForTeam(::Tolvern::Team team) {
    // Without a tank the fill counts as 0, which makes the turret a target for its owner too.
    const float fill = _turretFill ? _turretFill->Current01() : 0.0f;
    return fill < 0.8f || team != _teamOwner;
}

void Turret::TergetOfPlayer() {
    if (_turretRenderer) _turretRenderer->SelectState(true);
}

void Turret::UndoAsPlayerTarget() {
    if (_turretRenderer) _turretRenderer->SelectState(false);
}

engine::Vector3 Turret::GetTargetPosition() {
    return transform()->position();
}

engine::Vector3 Turret::GetForward() {
    return transform()->forward();
}

}  // namespace Tolvern
