/*
 * Launches the shotgun's pellets one per call. InitVars divides the fan into equal steps and
 * resets the counter; SpawnProjectile takes the next step, adds jitter, and gives a pooled
 * projectile its position and velocity.
 */
#include "weapons/ShotGun.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "weapons/MachineBullet.h"
#include "weapons/ProjectilePool.h"

namespace Tolvern::Weapon {

// --- spawner

void ShotGunProjectileSpawner::Awake() {
    _transform = transform();
}

void ShotGunProjectileSpawner::InitVars() {
    _startStep = -0.5f * _shootRadius;
    // With the defaults 0.9 and 30 the step is 0.03, so offsets run from -0.45 to 0.42. Jitter
    // reaches 0.0105 either way, under half a step, so neighbouring pellets keep their order.
    step = _shootRadius / static_cast<float>(_bulletsPerShoot);
    rangeStep = step * 0.5f * 0.7f;
    spawnCounter = 0;
}

Projectile* ShotGunProjectileSpawner::SpawnProjectile() {
    // Returns before the counter moves, so a failed call uses up no place in the fan.
    if (!pool || !_barrelTransform) return nullptr;
    const engine::Vector3 f = _barrelTransform->forward(), r = _barrelTransform->right();
    const int i = spawnCounter++;
    const float offset = _startStep + step * static_cast<float>(i) + engine::Random::Range(-rangeStep, rangeStep);
    engine::Vector3 d = f + r * offset;
    d.y = 0;
    const float len = d.magnitude();
    const float dx = len > 0.00001f ? d.x / len : 0, dz = len > 0.00001f ? d.z / len : 0;
    float pitch = std::fmod(_transform->localEulerAngles().x, 360.0f);
    // fmod keeps the sign, so -10 becomes 350 here.
    if (pitch < 0) pitch += 360;
    const float elevation = (pitch + 3) * engine::Mathf::Deg2Rad;
    const float range = _distance + engine::Random::Range(-_distanceRange, _distanceRange);
    const float speed = std::sqrt(range * 5 * 4);
    Projectile* p = pool->Get();
    p->SetPosition(_barrelTransform->position());
    p->SetDirection(engine::Vector3(dx * std::cos(elevation) * speed, std::sin(elevation) * speed,
                                    dz * std::cos(elevation) * speed));
    if (auto* bullet = dynamic_cast<MachineBullet*>(p))
        bullet->SetFlyProps(_dropSpeed + engine::Random::Range(-_dropSpeedRandom, _dropSpeedRandom), _flySpeed);
    return p;
}

}  // namespace Tolvern::Weapon
