#pragma once
// The sniper shot's streak: one flip-book splash in the shooter's team colours laid along the
// shot, taken from the pool whose nominal length is nearest the shot's and stretched to it.
// The scene's one instance serves every rifle.
#include <vector>

#include "core/Team.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "paint/Splash/SplashPool.h"

namespace Tolvern {

class SniperRiffleSplash : public engine::Behaviour {
public:
    static inline SniperRiffleSplash* Instance = nullptr;
    static engine::Quaternion wtf90Fix() { return engine::Quaternion::Euler(0, 90, 0); }

    // --- template values: pools by nominal length, their borders (one fewer), percent of
    // _maxSplashDistance
    std::vector<SplashPool> _splashPools;
    std::vector<float> _splashHalfDistance;
    std::vector<float> _splashDistance;
    float _maxSplashDistance = 50;

    void PlayShootSplash(Team team, engine::Vector3 position, engine::Vector3 direction, float distance, float radius);
    int GetIndex(float percent) const;
    float GetScale(float percent, int index) const;

    // The game's reset forgets the instance.
    static void ResetStatics() { Instance = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tolvern
