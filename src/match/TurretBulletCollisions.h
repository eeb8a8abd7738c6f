#pragma once
// What a turret bullet does when its trigger touches something: a character takes a tenth of
// its own maximum health (whatever its team, with no attacker), a paint platform takes the
// bullet's splash; in every case the bullet splashes and goes back to its pool.
#include "engine/scene/Behaviour.h"
#include "weapons/WeaponProps.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine
namespace Tolvern::Weapon {
class TurretBullet;
}

namespace Tolvern {

class TurretBulletCollisions : public engine::Behaviour {
public:
    static constexpr float kSplashRadius = 5;
    static constexpr float kDamageShare = 0.1f;

    // --- template values
    Weapon::TurretBullet* _turretBulet = nullptr;
    Weapon::WeaponProps _paintSettings;

    void Init(Weapon::TurretBullet* bullet) { _turretBulet = bullet; }
    // A character whose object (or an ancestor) is being destroyed this frame takes nothing. A
    // bullet already back in its pool ignores the rest of the contacts of its last step.
    void HitCharacter(engine::GameObject* hit);
    void HitPlatform(engine::GameObject* hit);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Transform* _transform = nullptr;
};

}  // namespace Tolvern
