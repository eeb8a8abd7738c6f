#pragma once
#include <array>

#include "weapons/IRadius.h"
#include "weapons/Projectile.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Tolvern::Weapon {

// The sniper rifles' hit-scan bullet. One lives on each rifle and is reused for every shot: a
// shot sweeps a box from the barrel along the aimed line (from the barrel's height down to 15
// below it, the beam's radius wide) and reports every collider in it as a hit, nearest first.
// Each damage read lowers the damage of the next one by _damageDecrease, never below
// _minDamage, so the targets behind the first take less. The aimed line and its width are what
// the hits paint.
class SniperRifleBullet : public Projectile, public IRadius {
public:
    static constexpr float kBoxDepth = 15;

    // --- template values
    engine::Transform* _barrel = nullptr;
    int _collideLayer = ~0;
    float _damageDecrease = 30;
    float _minDamage = 20;

    // --- the current shot
    engine::Vector3 _startPos;
    engine::Vector3 _endPos;
    float _radius = 0;
    float _paintDelay = 0;

    engine::Vector3 StartPos() const { return _startPos; }
    engine::Vector3 EndPos() const { return _endPos; }
    float Radius() override { return _radius; }
    float Distance() const { return (_endPos - _startPos).magnitude(); }
    void UpdatePoints(engine::Vector3 point1, engine::Vector3 point2) {
        _startPos = point1;
        _endPos = point2;
    }
    // What the next damage read returns; the read lowers it.
    float Damage() override;
    float CurrentDamage() const { return _currentDamage; }

    // One sweep along the current line: OnHit per collider, nearest first, then OnDied.
    void Shoot(float radius, float damage, float paintDelay);

private:
    std::array<engine::Collider*, 10> _collidedObjects{};
    float _currentDamage = 0;
    float _damage = 0;
};

}  // namespace Tolvern::Weapon
