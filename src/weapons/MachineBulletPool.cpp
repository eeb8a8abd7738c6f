/*
 * Keeps idle bullets in a first-in, first-out queue and switches their objects on and off as they
 * leave and come back. The constructor fills the queue, and a request that finds it empty makes
 * one more bullet. That bullet joins the queue when it is returned, so the pool grows to the
 * largest number out at once. Bullets in flight are not tracked here.
 */
#include "weapons/MachineBulletPool.h"

#include "characters/ICharacter.h"
#include "engine/scene/GameObject.h"
#include "weapons/MachineBullet.h"

namespace Tolvern::Weapon {

MachineBulletPool::MachineBulletPool(engine::Template bulletTemplate, int count, ICharacter* owner,
                                     engine::Transform* parent)
    : _template(std::move(bulletTemplate)), _owner(owner), _parent(parent) {
    for (int i = 0; i < count; ++i) CreateBullet();
}

void MachineBulletPool::CreateBullet() {
    engine::GameObject* copy = engine::Instantiate(_template, _parent);
    if (copy == nullptr) return;
    auto* bullet = copy->GetComponent<MachineBullet>();
    if (bullet == nullptr) return;
    bullet->DisableCollider();
    if (_owner && _owner->Team() != ::Tolvern::Team::Neutral) bullet->SetTeam(_owner->Team());
    copy->SetActive(false);
    _bullets.push_back(bullet);
}

MachineBullet* MachineBulletPool::RequestBullet() {
    if (_bullets.empty()) CreateBullet();
    // Still empty when the template gives no object or one without a MachineBullet, so callers
    // must be ready for null.
    if (_bullets.empty()) return nullptr;
    MachineBullet* bullet = _bullets.front();
    _bullets.pop_front();
    bullet->gameObject()->SetActive(true);
    return bullet;
}

void MachineBulletPool::UpdateOwner(ICharacter* owner) {
    _owner = owner;
    if (!_owner || _owner->Team() == ::Tolvern::Team::Neutral) return;
    for (MachineBullet* bullet : _bullets) bullet->SetTeam(_owner->Team());
}

void MachineBulletPool::ReturnBullet(MachineBullet* bullet) {
    bullet->gameObject()->SetActive(false);
    _bullets.push_back(bullet);
}

}  // namespace Tolvern::Weapon
