/*
 * Carries a bullet through its flight and ends it by contact or by age. Update ages the bullet
 * first, then either disables it or moves it one step; LateUpdate lowers the velocity afterwards,
 * so the drop is felt from the next step on. Both endings go through Disable, which raises OnDied.
 */
#include "weapons/MachineBullet.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/BaseSplashPool.h"

namespace Tolvern::Weapon {

float MachineBullet::Damage() {
    // With _damage 100 and an age of 0.5 s, start is 33 and the result is 33 + 67 * 0.5 = 66.5.
    const float t = std::clamp(_moveTime, 0.0f, 1.0f);
    const float start = _damage * 0.33f;
    return std::min(start + (_damage - start) * t, _damage);
}

void MachineBullet::SetTeam(::Tolvern::Team team) {
    OwnerTeam = team;
    if (_meshChanger) _meshChanger->SetColor(team);
}

void MachineBullet::SetPosition(engine::Vector3 p) {
    engine::Transform* t = transform();
    t->SetPosition(p);
    // Shown only once it moves.
    t->SetLocalScale(engine::Vector3::zero);
    // Restarts the stretch at the launch point, so a reused bullet's mesh doesn't reach back to
    // where its last flight ended.
    _previousPos = p;
}

void MachineBullet::SetDirection(engine::Vector3 velocity) {
    Projectile::Velocity = velocity;
    if (_meshChanger) _meshChanger->Stretch(transform()->position(), _previousPos);
}

void MachineBullet::SetFlyProps(float dropSpeed, float flySpeed) {
    _dropSpeed = dropSpeed;
    _flySpeed = flySpeed;
}

void MachineBullet::DisableCollider() {
    if (_collider) _collider->enabled(false);
}

void MachineBullet::OnCollided(engine::Collider* collider) {
    if (_splashPool) _splashPool->PlaySplash(transform()->position(), OwnerTeam);
    // Raised before Disable, which sets the age to 1: a listener that reads Damage() here still
    // gets the value for the real flight time.
    OnHit.Raise(this, collider ? collider->gameObject() : nullptr);
    Disable();
}

void MachineBullet::IncreaseMoveTime() {
    _moveTime += engine::Time::deltaTime();
}

void MachineBullet::Move() {
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position() + Projectile::Velocity * (engine::Time::deltaTime() * _flySpeed);
    t->SetPosition(p);
    t->SetLocalScale(engine::Vector3::one);
    if (_meshChanger) _meshChanger->Stretch(p, _previousPos);
    _previousPos = p;
}

void MachineBullet::Disable() {
    _moveTime = 1;
    DisableCollider();
    OnDied.Raise(this);
}

void MachineBullet::OnEnable() {
    if (_collider) _collider->enabled(true);
    _moveTime = 0;
}

void MachineBullet::Update() {
    IncreaseMoveTime();
    if (_moveTime >= 1) {
        Disable();
        return;
    }
    Move();
}

void MachineBullet::LateUpdate() {
    Projectile::Velocity.y -= engine::Time::deltaTime() * _dropSpeed;
}

}  // namespace Tolvern::Weapon
