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
    // "No type <name> found" (a value outside the enumeration shows its number).
    static std::unique_ptr<IWeaponAI> FactoryAI(WeaponType weaponType, ICharacterAI* character);
    // The makers by gun type, every type but the roller. Tests may replace entries; the engine's reset puts the table back (ResetList).
    static std::map<WeaponType, Maker>& _list() { return _makers; }
    static void ResetList();

    static std::unique_ptr<IWeaponAI> MakePistolAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeBloblobberAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeMachineGunAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeAutomaticRifleAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeTommyGunAI(ICharacterAI* bot);
    // The bot's current gun, which must be a ShotGun.
    static std::unique_ptr<IWeaponAI> MakeShotGunAI(ICharacterAI* bot);
    // The bot's current gun, which must be of the named class.
    static std::unique_ptr<IWeaponAI> MakeBazookaAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeGrenadeGunAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeBigBlobberAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeSniperRifleAI(ICharacterAI* bot);
    static std::unique_ptr<IWeaponAI> MakeAutomaticGrenadeGunAI(ICharacterAI* bot);
    // The bot's current gun, of either sniper class: it is driven through its drag operations.
    static std::unique_ptr<IWeaponAI> MakeAutomaticSniperRifleAI(ICharacterAI* bot);

private:
    static std::map<WeaponType, Maker> Defaults();
    static inline std::map<WeaponType, Maker> _makers = Defaults();
};

}  // namespace Tolvern::Weapon
