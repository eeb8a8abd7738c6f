#include "weapons/Pistol.h"

#include "engine/scene/Behaviour.h"

// The stream machinery (unit pool, unit flight, tube mesh, splashes) is driven from here once
// it exists; until then the pistol keeps its own state and events so its callers and hit
// handlers already see the final contract.

namespace Tolvern::Weapon {

void Pistol::Awake() {
    Weapon::Awake();
    ShootState.OnEnter.Add(this, &Pistol::StartShootStep);
    ShootState.OnExit.Add(this, &Pistol::StopShootStep);
}

void Pistol::SetOwner(::Tolvern::Team team) {
    Weapon::SetOwner(team);
    _shootDelay.Reset(ShootFrequency);
    _onTeamSet.Invoke(team);
}

void Pistol::StartAim() {
    if (IsActivated()) ShootState.TryEnterState();
}

void Pistol::DeactivateWeapon() {
    _shotAsync = false;
    ShootState.TryExitState();
    Weapon::DeactivateWeapon();
}

bool Pistol::IsFirstShoot() {
    const bool first = _isFirstShoot;
    _isFirstShoot = false;
    return first;
}

void Pistol::StartShootStep() {
    if (_animator != nullptr) _animator->SetEnabled(true);
    _lastHit = nullptr;
    _isFirstShoot = true;
    OnStartShoot.Raise();
}

void Pistol::StopShootStep() {
    if (_animator != nullptr) _animator->SetEnabled(false);
    OnStopShoot.Raise();
}

void Pistol::PaintUnitCollided(::Tolvern::PaintUnit*, engine::Vector3, ITargetable* target, bool) {
    OnHitSomething.Raise();
    if (!IsShooting()) return;
    _lastHit = target;
}

void Pistol::ReturnPaintUnit(::Tolvern::PaintUnit*, bool) {}

}  // namespace Tolvern::Weapon
