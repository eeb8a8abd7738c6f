#pragma once
// The flight of a turret bullet: straight along its direction at _flySpeed, the direction's
// height dropping each second by an amount between _maxDropSpeed (a near target) and
// _minDropSpeed (a far one), for _flyDuration seconds; then the bullet goes back to its pool.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}
namespace Tolvern::Weapon {
class TurretBullet;
}

namespace Tolvern {

class TurretBulletMover : public engine::Behaviour {
public:
    // --- template values
    Weapon::TurretBullet* _turretBullet = nullptr;
    float _minDropSpeed = 0.1f;
    float _maxDropSpeed = 0.8f;
    float _flySpeed = 18;
    float _flyDuration = 1.2f;

    void SetPosition(engine::Vector3 position);
    void SetDirection(engine::Vector3 direction) { _flyDirection = direction; }
    // `nearAmount`: 0 at the turret, 1 at five sixths of its detect distance.
    void StartFly(float nearAmount);
    // Ends the flight at once (the bullet touched something).
    void StopFly() { _isFly = false; }
    void RotateToDirection();

    bool IsFlying() const { return _isFly; }
    float FlyTime() const { return _flyTime; }
    float NearAmount() const { return _nearAmount; }
    engine::Vector3 FlyDirection() const { return _flyDirection; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float _nearAmount = 0;
    engine::Transform* _transform = nullptr;
    float _flyTime = 0;
    engine::Vector3 _flyDirection{0, 0, 1};
    bool _isFly = false;
};

}  // namespace Tolvern
