#pragma once
#include <deque>

#include "engine/scene/Templates.h"

namespace engine {
class Transform;
}

namespace Tolvern {
class ICharacter;
}

namespace Tolvern::Weapon {

class MachineBullet;

// Machine bullets of one gun: inactive while queued, active while out; never runs dry. Its
// bullets never collide (their collider is switched off when made) and wear the owner's colour.
class MachineBulletPool {
public:
    MachineBulletPool(engine::Template bulletTemplate, int count, ICharacter* owner,
                      engine::Transform* parent);

    // An active bullet; a new one when the queue is empty.
    MachineBullet* RequestBullet();
    void ReturnBullet(MachineBullet* bullet);
    // The new owner; every queued bullet takes its team colour.
    void UpdateOwner(ICharacter* owner);
    ICharacter* Owner() const { return _owner; }
    int Count() const { return static_cast<int>(_bullets.size()); }

private:
    void CreateBullet();

    engine::Template _template;
    std::deque<MachineBullet*> _bullets;
    ICharacter* _owner;
    engine::Transform* _parent;
};

}  // namespace Tolvern::Weapon
