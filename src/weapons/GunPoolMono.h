#pragma once
// The pool of one gun template inside the shared gun pool: pre-makes its guns when created,
// each under the pool and inactive.
#include "core/Pools/BasePoolMono.h"
#include "engine/scene/Templates.h"
#include "weapons/Weapon.h"

namespace Tolvern::Weapon {

class GunPoolMono : public BasePoolMono<Weapon> {
public:
    engine::Template _gunTemplate;  // template

protected:
    void Awake() override;
    Weapon* Instantiate() override;
    // A template that makes no gun is a content fault: logged, and nothing is queued.
    Weapon* ItemFactory() override;

private:
    bool _refused = false;
};

}  // namespace Tolvern::Weapon
