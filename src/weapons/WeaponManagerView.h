#pragma once
// Main-scene component that starts the weapon manager with the gun box's weapon items and the
// menu character.
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class CharacterWeapon;
class LootContainer;

class WeaponManagerView : public engine::Behaviour {
public:
    CharacterWeapon* _characterWeapon = nullptr;  // template
    LootContainer* _lootContainer = nullptr;      // template

protected:
    void Awake() override;
};

}  // namespace Tolvern
