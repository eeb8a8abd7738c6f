#pragma once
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
    using Maker = std::unique_ptr<IWeaponAI> (*)(ICharacterAI*);

    WeaponAIFactory() = delete;

    // A new behaviour bound to `character`; a type without a maker throws
    // "No type <name> found" (a value outside the enumeration shows its number).
    static std::unique_ptr<IWeaponAI> FactoryAI(WeaponType weaponType, ICharacterAI* character);
    // The maker of a type, or null. The table is constant: the stream guns now; the
    // charge-and-release guns join with their AIs.
    static Maker _list(WeaponType weaponType);

    static std::unique_ptr<IWeaponAI> MakePistolAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeBloblobberAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeMachineGunAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeAutomaticRifleAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeTommyGunAI(ICharacterAI* bot);
};

}  // namespace Tolvern::Weapon
