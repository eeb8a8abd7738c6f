#include "weapons/TurretBullet.h"

#include "engine/scene/Transform.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/BaseSplashPool.h"

namespace Tolvern::Weapon {

void TurretBullet::SetTeam(::Tolvern::Team team) {
    OwnerTeam = team;
    _characterType = team;
    if (_turretBullerRenderer) _turretBullerRenderer->SetColor(team);
}

void TurretBullet::SetPosition(engine::Vector3 p) {
    transform()->SetPosition(p);
}

void TurretBullet::BulletCollided(engine::Vector3 point) {
    if (_splashPool) _splashPool->PlaySplash(point, OwnerTeam);
    BulletFlyEnd();
}

}  // namespace Tolvern::Weapon
