#pragma once
// A character's holster that borrows its gun from the application's shared gun pool and
// holds it at the hand pivot.
#include "engine/scene/Behaviour.h"
#include "weapons/IWeaponProvider.h"

namespace engine {
class Transform;
}

namespace Tolvern::Weapon {

class PoolGunsHolsterSO;

class PoolGunsHolster : public engine::Behaviour, public IWeaponProvider {
public:
    PoolGunsHolsterSO* _guns = nullptr;       // template
    engine::Transform* HandPivot = nullptr;  // template
    Weapon* _currentWeapon = nullptr;

    // Puts a held gun back first. A type the pool has no gun for hands out a pistol (logged);
    // none only when the pool itself is missing or has no pistol either (logged).
    Weapon* SwitchTo(WeaponType weaponType) override;
    void DisableCurrentWeapon() override;
};

}  // namespace Tolvern::Weapon
