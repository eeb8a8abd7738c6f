#include "weapons/WeaponAIFactory.h"

#include "engine/core/Exceptions.h"
#include "engine/text/Enum.h"

namespace Tolvern::Weapon {

std::map<WeaponType, WeaponAIFactory::Maker>& WeaponAIFactory::_list() {
    static std::map<WeaponType, Maker> list;
    return list;
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::FactoryAI(WeaponType weaponType, ICharacterAI* character) {
    auto& list = _list();
    auto found = list.find(weaponType);
    if (found == list.end() || !found->second) {
        throw engine::Exception("No type " + engine::Enum::ToString(weaponType) + " found");
    }
    return found->second(character);
}

}  // namespace Tolvern::Weapon
