/*
 * Hooks each splash the pool makes to its done event once, at creation, so finishing puts it back
 * and callers never hold a splash themselves.
 */
#include "paint/Splash/BaseSplashPool.h"

namespace Tolvern::Pool {

BaseSplash* BaseSplashPool::Factory() {
    BaseSplash* splash = BasePoolSO<BaseSplash>::Factory();
    if (splash) splash->OnParticleDone.Add([this](BaseSplash* s) { Put(s); });
    return splash;
}

void BaseSplashPool::PlaySplash(engine::Vector3 position, Team team) {
    if (team == Team::Neutral) return;
    BaseSplash* s = Get();
    if (!s) return;
    s->SetPosition(position);
    s->SetColor(team);
    s->Play();
}

}  // namespace Tolvern::Pool
