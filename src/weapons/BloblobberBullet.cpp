/*
 * Runs a bouncing paint blob from launch to death, along with its mesh stretch, its spawner and a
 * separate queue pool. The spawner places a blob, pushes it and then opens it to contacts; from
 * there collisions, triggers and the life timer decide when it ends. Each ending closes contacts
 * before raising OnDied, and enabling a blob again resets its timer, bounce count and motion. The
 * stretcher follows the position from physics step to physics step.
 */
#include "weapons/BloblobberBullet.h"

#include <algorithm>
#include <cmath>

#include "core/Async/Async.h"
#include "core/Layers.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "characters/ICharacter.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/BaseSplashPool.h"
#include "weapons/ProjectilePool.h"

// --- stretch

void BloblobberBulletStretcher::StartStretch() {
    // Takes the launch point as the base, so the blob must already be in place. Otherwise the
    // first step would measure the jump from where it was before.
    if (_transform) _previousPosition = _transform->position();
}

void BloblobberBulletStretcher::UpdateStretch() {
    if (!_transform) return;
    const engine::Vector3 now = _transform->position();
    const engine::Vector3 move = now - _previousPosition;
    // Only vertical travel sets the amount, while the direction follows the whole move. With the
    // defaults, a step of 0.1 down gives 0.5, and 0.3 gives 1.5, capped to 1.
    _stretchAmount = std::min(std::fabs(move.y) / _stretchFactor, _maxStretch);
    _stretchVector = move.magnitude() > 0.00001f ? move.normalized() : engine::Vector3::zero;
    _previousPosition = now;
    if (_meshChanger) _meshChanger->SetStretch(_stretchVector, _stretchAmount);
}

void BloblobberBulletStretcher::StopStretch() {
    _stretchAmount = 0;
    _stretchVector = engine::Vector3::zero;
    if (_meshChanger) _meshChanger->SetStretch(_stretchVector, _stretchAmount);
}

namespace Tolvern::Weapon {

// --- the blob

void BloblobberBullet::SetTeam(::Tolvern::Team team) {
    OwnerTeam = team;
    if (_meshChanger) _meshChanger->SetColor(team);
}

void BloblobberBullet::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

// Call it after SetPosition, because the stretch starts from the current position. The push adds
// to any velocity the body still has.
void BloblobberBullet::SetDirection(engine::Vector3 direction) {
    Projectile::Velocity = direction;
    if (_rigidbody) _rigidbody->AddForce(direction, engine::ForceMode::Force);
    if (_stretcher) _stretcher->StartStretch();
}

void BloblobberBullet::ShootBullet(engine::Vector3, float, float damage) {
    _damage = damage;
    _enableCollision = true;
}

void BloblobberBullet::Activate() {
    gameObject()->SetActive(true);
    if (_rigidbody) _rigidbody->velocity = _rigidbody->angularVelocity = engine::Vector3::zero;
}

// Makes a reused blob start afresh. Damage and the contact switch are left alone; ShootBullet, or
// SetDamage and AllowContacts, set those.
void BloblobberBullet::OnEnable() {
    _time = 0;
    _collisionIteration = 0;
    if (_rigidbody) _rigidbody->velocity = _rigidbody->angularVelocity = engine::Vector3::zero;
}

void BloblobberBullet::OnDisable() {
    if (_rigidbody) _rigidbody->velocity = _rigidbody->angularVelocity = engine::Vector3::zero;
    if (_stretcher) _stretcher->StopStretch();
}

void BloblobberBullet::Update() {
    // The cap makes _time land exactly on _lifeTime, which is what lets the equality test below
    // work.
    _time = std::min(_time + engine::Time::deltaTime(), _lifeTime);
    if (_time == _lifeTime) {
        _enableCollision = false;
        OnDied.Raise(this);
    }
}

void BloblobberBullet::FixedUpdate() {
    if (_stretcher) _stretcher->UpdateStretch();
}

void BloblobberBullet::SplashBelow() {
    if (_splashPool) _splashPool->PlaySplash(transform()->position() - engine::Vector3(0, 1, 0), OwnerTeam);
}

// Contacts are closed before OnDied, so a listener gets a blob that ignores further contacts.
// Callers raise OnHit first, so the hit is reported before the death.
void BloblobberBullet::End() {
    SplashBelow();
    _enableCollision = false;
    OnDied.Raise(this);
}

void BloblobberBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (!_enableCollision || !collision.gameObject || IsShooters(collision.collider)) return;
    const int layer = collision.gameObject->layer();
    // A character's body (its movement capsule) is met as its hit collider is: a hit, the end.
    if (layer == Layers::CharacterLayer()) {
        OnHit.Raise(this, collision.gameObject);
        End();
        return;
    }
    if (layer == Layers::PaintPlatformLayer() || layer == Layers::PaintEnvironmentLayer()) {
        OnHit.Raise(this, collision.gameObject);
        // With _collisionAmount 2, landings one and two splash and raise the count to 2, and the
        // third ends the blob. The amount must be a whole number of at least 0: 2.5 would never
        // match, leaving the end to another contact or the timer.
        if (_collisionAmount == static_cast<float>(_collisionIteration)) {
            End();
            return;
        }
        SplashBelow();
        ++_collisionIteration;
    }
    // Bounces also reach this test. The switch is read again because an OnHit listener may have
    // closed contacts meanwhile.
    if (_enableCollision && (_damagOnCollision & (1 << layer)) != 0) {
        OnHit.Raise(this, collision.gameObject);
        End();
    }
}

// Shares the contact switch with OnCollisionEnter, so once either has ended the blob the other
// does not report it again.
void BloblobberBullet::OnTriggerEnter(engine::Collider* other) {
    if (!_enableCollision || !other || other->gameObject()->layer() != Layers::CharacterLayer() || IsShooters(other))
        return;
    OnHit.Raise(this, other->gameObject());
    End();
}

// --- spawner

Projectile* BloblobberProjectileSpawner::SpawnProjectile() {
    if (!_projectilePool || !_barrelTransform) return nullptr;
    engine::Vector3 direction = _barrelTransform->forward();
    // The spread direction is not normalised again, so spread also alters the strength. A forward
    // z of 1 with range 0.1 becomes 0.9 to 1.1, which at force 600 is a push of 540 to 660 on that
    // axis.
    direction.x += engine::Random::Range(-_directionRange, _directionRange);
    direction.y += engine::Random::Range(-_directionRange, _directionRange);
    direction.z += engine::Random::Range(-_directionRange, _directionRange);
    const float force = _shootForce + engine::Random::Range(-_forceRange, _forceRange);
    Projectile* p = _projectilePool->Get();
    p->SetPosition(_barrelTransform->position());
    p->SetDirection(direction * force);
    if (auto* blob = dynamic_cast<BloblobberBullet*>(p)) {
        // Clears any damage left from an earlier use; the blob carries none until SetDamage or
        // ShootBullet is called.
        blob->SetDamage(0);
        blob->AllowContacts(true);
    }
    return p;
}

// --- queue pool

void BloblobberBulletPool::GenerateBullets(engine::GameObject* bulletTemplate, engine::Transform* parent, int count,
                                           ::Tolvern::ICharacter* owner, engine::Behaviour* runner) {
    _template = bulletTemplate;
    _parent = parent;
    _owner = owner;
    _mono = runner;
    for (int i = 0; i < count; ++i) {
        BloblobberBullet* b = Make();
        // Template and parent stay the same, so the loop gives up at the first failure.
        if (!b) break;
        b->gameObject()->SetActive(false);
        _bullets.push_back(b);
    }
}

BloblobberBullet* BloblobberBulletPool::Make() {
    if (!_template) return nullptr;
    engine::GameObject* go = engine::Instantiate(_template, _parent);
    auto* b = go ? go->GetComponent<BloblobberBullet>() : nullptr;
    if (b && _owner) b->SetTeam(_owner->Team());
    return b;
}

// Hands out the blob that has waited longest and makes one only when the queue is empty. It does
// not activate the blob, and returns null if none can be made.
BloblobberBullet* BloblobberBulletPool::RequestBullet() {
    if (_bullets.empty())
        if (BloblobberBullet* b = Make()) _bullets.push_back(b);
    if (_bullets.empty()) return nullptr;
    BloblobberBullet* b = _bullets.front();
    _bullets.pop_front();
    _activeBullets.push_back(b);
    return b;
}

void BloblobberBulletPool::ReturnItem(BloblobberBullet* bullet) {
    if (!bullet) return;
    bullet->gameObject()->SetActive(false);
    _activeBullets.erase(std::remove(_activeBullets.begin(), _activeBullets.end(), bullet), _activeBullets.end());
    // The search keeps a blob returned twice from being queued twice and later handed to two
    // users.
    if (std::find(_bullets.begin(), _bullets.end(), bullet) == _bullets.end()) _bullets.push_back(bullet);
}

void BloblobberBulletPool::DestroyBullets() {
    for (BloblobberBullet* b : _activeBullets) {
        b->gameObject()->SetActive(false);
        _bullets.push_back(b);
    }
    _activeBullets.clear();
    // Without a runner the blobs stay queued and inactive instead of being destroyed.
    if (_mono) DestroyOnePerFrame().Forget();
}

// The queue is read again after each wait, so the pool must outlive this task, and a blob returned
// meanwhile is destroyed too. If the runner goes away, the rest stay queued.
engine::Task<> BloblobberBulletPool::DestroyOnePerFrame() {
    engine::Handle<engine::Behaviour> runner = _mono;
    while (runner && !_bullets.empty()) {
        BloblobberBullet* b = _bullets.front();
        _bullets.pop_front();
        engine::Object::Destroy(b->gameObject());
        co_await Common::Async::WaitFrame(runner.Get());
    }
    if (runner) co_await Common::Async::WaitFrame(runner.Get());
}

}  // namespace Tolvern::Weapon
