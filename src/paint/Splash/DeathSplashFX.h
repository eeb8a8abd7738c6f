#pragma once
// A character's death splash: particles and two flip-books of its team around its body.
#include <vector>

#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "paint/Splash/SplashPool.h"

namespace Tolvern {

class ICharacter;
namespace Pool {
class BaseSplashPool;
}

class DeathSplashFX : public engine::Behaviour {
public:
    Pool::BaseSplashPool* _splashPool = nullptr;
    Pool::BaseSplashPool* _particlesPool = nullptr;

    // Bound by the scene to an event that passes a character that died.
    void DeathSplashPlay(ICharacter* character);
    void DeathSplashPlay(engine::Vector3 position, Team team);
};

// Explosion and floor-blob stack pools of the weapon effects. Nothing requests splashes from
// them yet; the scene may bind Init.
class SplashCotroller : public engine::Behaviour {
public:
    SplashPool _bazookaProjectioleExplosionPool;
    SplashPool _grenadeGunBulletExplosionPool;
    std::vector<FloorSplashPool> _floorSplashPools;  // at least four of each
    std::vector<FloorSplashPool> _machineGunBulletSplashPools;
    std::vector<FloorSplashPool> _bloblobberFloorSplashPools;

    static SplashCotroller* Instance() { return _instance.Get(); }
    // The engine's reset (game-wide state) forgets it.
    static void ResetInstance() { _instance = nullptr; }
    void Init();

private:
    static inline engine::Handle<SplashCotroller> _instance;
};

}  // namespace Tolvern
