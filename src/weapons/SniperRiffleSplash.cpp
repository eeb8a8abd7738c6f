/*
 * Lays a stretched splash along a shot, choosing its pool by the shot's length as a percent of a
 * maximum. Awake registers the instance and has the pools generate their splashes under its
 * transform. PlayShootSplash then turns the distance into a percent, GetIndex turns that into a
 * pool and GetScale into a stretch.
 */
#include "weapons/SniperRiffleSplash.h"

#include "engine/scene/Transform.h"
#include "paint/Splash/MeshAnimator.h"

namespace Tolvern {

void SniperRiffleSplash::Awake() {
    Instance = this;
    for (SplashPool& pool : _splashPools) pool.GenerateSplashes(transform());
}

void SniperRiffleSplash::OnDestroy() {
    // Another instance may have taken the slot since; its registration must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

int SniperRiffleSplash::GetIndex(float percent) const {
    // The borders must ascend, since the first one above percent wins. With borders 30 and 60, 20
    // gives 0, exactly 30 gives 1 and 75 gives 2.
    for (std::size_t i = 0; i < _splashHalfDistance.size(); ++i)
        if (percent < _splashHalfDistance[i]) return static_cast<int>(i);
    return static_cast<int>(_splashHalfDistance.size());
}

float SniperRiffleSplash::GetScale(float percent, int index) const {
    return percent / _splashDistance[static_cast<std::size_t>(index)];
}

void SniperRiffleSplash::PlayShootSplash(Team team, engine::Vector3 position, engine::Vector3 direction, float distance,
                                         float radius) {
    if (_splashPools.empty() || _maxSplashDistance <= 0) return;
    // With the default maximum of 50, a shot of 20 is 40 percent; a pool of nominal length 50 is
    // then scaled to 40 / 50 = 0.8.
    const float percent = distance * 100 / _maxSplashDistance;
    const int index = std::min(GetIndex(percent), static_cast<int>(_splashPools.size()) - 1);
    const float scale = index < static_cast<int>(_splashDistance.size()) ? GetScale(percent, index) : 1;
    const engine::Quaternion rotation =
        engine::Quaternion::LookRotation(direction, engine::Vector3::up) * wtf90Fix();
    if (MeshAnimator* splash = _splashPools[static_cast<std::size_t>(index)].RequestSplash(position, team)) {
        splash->transform()->SetRotation(rotation);
        splash->transform()->SetLocalScale({scale, radius, radius});
    }
}

}  // namespace Tolvern
