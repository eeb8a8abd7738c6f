#include "weapons/MachineBullet.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern::Weapon {

void MachineBullet::SetDirection(engine::Vector3 velocity) {
    _velocity = velocity;
}

void MachineBullet::SetFlyProps(float dropSpeed, float flySpeed) {
    _dropSpeed = dropSpeed;
    _flySpeed = flySpeed;
}

float MachineBullet::Damage() const {
    const float t = std::clamp(_moveTime, 0.0f, 1.0f);
    const float start = _damage * 0.33f;
    return std::min(start + (_damage - start) * t, _damage);
}

void MachineBullet::IncreaseMoveTime() {
    _moveTime += engine::Time::deltaTime();
}

void MachineBullet::Move() {
    engine::Transform* t = transform();
    t->SetPosition(t->position() + _velocity * engine::Time::deltaTime() * _flySpeed);
    t->SetLocalScale(engine::Vector3(1, 1, 1));
    _previousPos = t->position();
}

void MachineBullet::Disable() {
    _moveTime = 1;
    OnDied.Raise(this);
}

void MachineBullet::Update() {
    IncreaseMoveTime();
    if (_moveTime >= 1) {
        Disable();
        return;
    }
    Move();
}

}  // namespace Tolvern::Weapon
