/*
 * Turns a death into three pooled splashes stacked above the body, and fills the stack pools of
 * the weapon effects under the controller's transform.
 */
#include "paint/Splash/DeathSplashFX.h"

#include "characters/ICharacter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "paint/Splash/BaseSplashPool.h"

namespace Tolvern {

void DeathSplashFX::DeathSplashPlay(ICharacter* character) {
    // ICharacter gives no position, so the body is reached by casting across to its component; a
    // character that is not one gets no splash.
    auto* body = dynamic_cast<engine::Component*>(character);
    if (!body || !body->transform()) return;
    DeathSplashPlay(body->transform()->position(), character->Team());
}

void DeathSplashFX::DeathSplashPlay(engine::Vector3 position, Team team) {
    // Particles go 2 above the body, the flip-books at 1 and 3.
    engine::Vector3 p = position + engine::Vector3(0, 2, 0);
    if (_particlesPool) _particlesPool->PlaySplash(p, team);
    if (_splashPool) {
        _splashPool->PlaySplash(p + engine::Vector3(0, -1, 0), team);
        _splashPool->PlaySplash(p + engine::Vector3(0, 1, 0), team);
    }
}

void SplashCotroller::Init() {
    if (!gameObject()->activeInHierarchy()) return;
    _instance = this;
    _bazookaProjectioleExplosionPool.GenerateSplashes(transform());
    _grenadeGunBulletExplosionPool.GenerateSplashes(transform());
    // The pool index doubles as the Team value; a fifth pool would stay empty.
    for (auto* pools : {&_floorSplashPools, &_machineGunBulletSplashPools, &_bloblobberFloorSplashPools})
        for (int i = 0; i < 4 && i < static_cast<int>(pools->size()); ++i)
            (*pools)[static_cast<size_t>(i)].GenerateSplashes(transform(), static_cast<Team>(i));
}

}  // namespace Tolvern
