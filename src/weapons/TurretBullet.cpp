/*
 * Hands a turret bullet's team, position and direction to its renderer and mover where these are
 * set, and ends its flight on contact.
 */
#include "weapons/TurretBullet.h"

#include "engine/scene/Transform.h"
#include "match/TurretBulletMover.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/BaseSplashPool.h"

namespace Tolvern::Weapon {

void TurretBullet::SetTeam(::Tolvern::Team team) {
    OwnerTeam = team;
    _characterType = team;
    if (_turretBullerRenderer) _turretBullerRenderer->SetColor(team);
}

void TurretBullet::SetPosition(engine::Vector3 p) {
    if (_turretBulletMover)
        _turretBulletMover->SetPosition(p);
    else
        transform()->SetPosition(p);
}

void TurretBullet::SetDirection(engine::Vector3 d) {
    Velocity = d;
    if (_turretBulletMover) _turretBulletMover->SetDirection(d);
}

// The splash and the mover's stop come first, because BulletFlyEnd disables the bullet and so ends
// its use.
void TurretBullet::BulletCollided(engine::Vector3 point) {
    if (_splashPool) _splashPool->PlaySplash(point, OwnerTeam);
    if (_turretBulletMover) _turretBulletMover->StopFly();
    BulletFlyEnd();
}

}  // namespace Tolvern::Weapon
