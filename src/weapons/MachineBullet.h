#pragma once
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern::Weapon {

// The machine gun's paint bullet: flies for at most a second, its damage growing from a third
// to the full amount over that second.
class MachineBullet : public engine::Behaviour {
public:
    // Launch velocity before the fly-speed factor.
    engine::Vector3 _velocity;
    float _dropSpeed = 0;
    float _flySpeed = 1;

    // Taken out of flight (contact or age); the pool takes it back.
    engine::Event<MachineBullet*> OnDied;

    void SetDirection(engine::Vector3 velocity);
    void SetFlyProps(float dropSpeed, float flySpeed);
    void SetDamage(float damage) { _damage = damage; }
    // A third of the set damage at launch, all of it after a second of flight.
    float Damage() const;
    // The distance actually travelled per second.
    engine::Vector3 Velocity() const { return _velocity * _flySpeed; }
    float MoveTime() const { return _moveTime; }

    void IncreaseMoveTime();
    // One flight step of the current frame.
    void Move();
    void Disable();

protected:
    void OnEnable() override { _moveTime = 0; }
    void Update() override;

private:
    float _damage = 0;
    float _moveTime = 0;
    engine::Vector3 _previousPos;
};

}  // namespace Tolvern::Weapon
