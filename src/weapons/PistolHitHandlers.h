#pragma once
// Turns the pistol's paint-unit contacts into paint and damage, by the physics layer of what was
// hit: platforms get a splash (or, while the shooter stands still on one spot, only a wave),
// scenery a splash, characters other than the holder, towers, turrets and boxes the unit's damage.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IOwner.h"

namespace engine {
class GameObject;
}

namespace Tolvern {
class ICharacter;
class PaintUnit;
}  // namespace Tolvern

namespace Tolvern::Weapon {

class Pistol;

class PistolHitHandlers : public engine::Behaviour, public IOwner {
public:
    static constexpr float kPaintRadius = 4;

    Pistol* _gun = nullptr;  // template value
    ICharacter* Owner = nullptr;

    void SetOwner(ICharacter* owner) override { Owner = owner; }

    void LinkProjectile(::Tolvern::PaintUnit* unit);
    void UnlinkProjectile(::Tolvern::PaintUnit* unit);
    void OnProjectileHit(::Tolvern::PaintUnit* unit, engine::GameObject* hit);

    // The holder exists and its character transform's speed is above 0.
    bool OwnerMoves() const;

protected:
    void Awake() override;

private:
    using Handler = bool (PistolHitHandlers::*)(::Tolvern::PaintUnit*, engine::GameObject*);
    bool HitPlatform(::Tolvern::PaintUnit* unit, engine::GameObject* hit);
    bool HitEnvironment(::Tolvern::PaintUnit* unit, engine::GameObject* hit);
    bool HitCharacter(::Tolvern::PaintUnit* unit, engine::GameObject* hit);
    bool HitTower(::Tolvern::PaintUnit* unit, engine::GameObject* hit);
    bool HitTurret(::Tolvern::PaintUnit* unit, engine::GameObject* hit);
    bool HitLootBox(::Tolvern::PaintUnit* unit, engine::GameObject* hit);
    // The target takes the unit's damage from the holder; the unit stops there.
    template <class T>
    bool Damage(::Tolvern::PaintUnit* unit, T* target);
};

}  // namespace Tolvern::Weapon
