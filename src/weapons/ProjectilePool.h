#pragma once
#include "core/Pools/BasePoolSO.h"
#include "weapons/Projectile.h"

namespace Tolvern::Weapon {

// The pool of one projectile template. Every projectile it makes goes back to it, deactivated,
// when it dies: the return is the first subscription on its OnDied, so it runs before any
// per-shot follower.
class ProjectilePool : public ::Tolvern::Pool::BasePoolSO<Projectile> {
public:
    using BasePoolSO::BasePoolSO;

protected:
    Projectile* Factory() override {
        Projectile* p = BasePoolSO::Factory();
        if (p) p->OnDied.Add(this, &ProjectilePool::Return);
        return p;
    }

private:
    // A death raised twice returns the projectile once: a queued one is already inactive.
    void Return(Projectile* p) {
        if (p->gameObject()->activeSelf()) Put(p);
    }
};

}  // namespace Tolvern::Weapon
