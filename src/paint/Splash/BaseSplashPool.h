#pragma once
// The pool asset through which weapons, projectiles and swimmers play splashes: one call plays
// a splash of a team at a point. Each splash returns itself when it is done.
#include "core/Pools/BasePoolSO.h"
#include "paint/Splash/BaseSplash.h"

namespace Tolvern::Pool {

class BaseSplashPool : public BasePoolSO<::Tolvern::BaseSplash> {
public:
    using BasePoolSO<::Tolvern::BaseSplash>::BasePoolSO;

    // Nothing for the neutral team; else takes a splash (activating it), places, colours and
    // plays it.
    void PlaySplash(engine::Vector3 position, Team team);

protected:
    ::Tolvern::BaseSplash* Factory() override;
};

}  // namespace Tolvern::Pool
