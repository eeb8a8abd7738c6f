#pragma once
#include "weapons/IRadius.h"
#include "weapons/Projectile.h"

namespace Tolvern::Weapon {

// The sniper rifles' hit-scan bullet: the aimed line and its width are what its hits paint.
class SniperRifleBullet : public Projectile, public IRadius {
public:
    engine::Vector3 _startPos;
    engine::Vector3 _endPos;
    float _radius = 0;

    engine::Vector3 StartPos() const { return _startPos; }
    engine::Vector3 EndPos() const { return _endPos; }
    float Radius() override { return _radius; }
    void UpdatePoints(engine::Vector3 point1, engine::Vector3 point2) {
        _startPos = point1;
        _endPos = point2;
    }
};

}  // namespace Tolvern::Weapon
