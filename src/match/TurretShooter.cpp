/*
 * Launches pooled projectiles from the muzzle in the turret's team. Init has to supply the turret
 * before Shoot does anything, and an empty pool result just skips the shot.
 */
#include "match/TurretShooter.h"

#include "engine/scene/Transform.h"
#include "match/Turret.h"
#include "match/TurretBulletMover.h"
#include "match/TurretTargetDetector.h"
#include "weapons/TurretBullet.h"

namespace Tolvern {

void TurretShooter::Init(Turret* turret) {
    _turret = turret;
}

void TurretShooter::Shoot() {
    if (_turret == nullptr || _turret->Team() == ::Tolvern::Team::Neutral) return;
    if (_projectilePool == nullptr || _shootPoint == nullptr) return;
    Weapon::Projectile* bullet = _projectilePool->Get();
    if (bullet == nullptr) return;
    // Pooled bullets are reused, so team, position and direction are all set anew before the
    // flight starts.
    bullet->SetTeam(_turret->Team());
    bullet->SetPosition(_shootPoint->position());
    bullet->SetDirection(_shootPoint->forward());
    auto* turretBullet = dynamic_cast<Weapon::TurretBullet*>(bullet);
    // Other projectile types get no StartFly call.
    if (turretBullet && turretBullet->_turretBulletMover) {
        const TurretTargetDetector* detector = _turret->TargetDetector();
        // Without a detector the value 1 selects the mover's _minDropSpeed.
        turretBullet->_turretBulletMover->StartFly(detector ? detector->TargetNearAmount() : 1.0f);
    }
}

void TurretShooter::ActivateShooter() {
    if (_timer) _timer->SetEnabled(true);
}

void TurretShooter::DeactivateShooter() {
    if (_timer) _timer->SetEnabled(false);
}

// Falls back to the shooter's own position when no muzzle is set.
engine::Vector3 TurretShooter::ShootPoint() const {
    return _shootPoint ? _shootPoint->position() : transform()->position();
}

}  // namespace Tolvern
