#pragma once
#include <functional>
#include <map>
#include <memory>

#include "weapons/IWeaponAI.h"
#include "weapons/WeaponType.h"

namespace Tolvern {
class ICharacterAI;
}

namespace Tolvern::Weapon {

// Makes a bot's gun behaviour for the type of the gun it holds.
class WeaponAIFactory {
public:
    using Maker = std::function<std::unique_ptr<IWeaponAI>(ICharacterAI*)>;

    WeaponAIFactory() = delete;

    // A new behaviour bound to `character`; a type without a maker throws
    // "No type <name> found".
    static std::unique_ptr<IWeaponAI> FactoryAI(WeaponType weaponType, ICharacterAI* character);

    // The makers by gun type; each behaviour kind enters its own.
    static std::map<WeaponType, Maker>& _list();
};

}  // namespace Tolvern::Weapon
