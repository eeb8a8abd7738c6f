#include "weapons/WeaponAIFactory.h"

#include "engine/core/Exceptions.h"
#include "engine/text/Enum.h"
#include "weapons/StreamWeaponAI.h"

namespace Tolvern::Weapon {

namespace {
struct Entry {
    WeaponType type;
    WeaponAIFactory::Maker maker;
};
// In the table's order; Roller has no entry.
constexpr Entry kMakers[] = {
    {WeaponType::Pistol, &WeaponAIFactory::MakePistolAI},
    {WeaponType::Bloblobber, &WeaponAIFactory::MakeBloblobberAI},
    {WeaponType::MachineGun, &WeaponAIFactory::MakeMachineGunAI},
    {WeaponType::AutomaticRifle, &WeaponAIFactory::MakeAutomaticRifleAI},
    {WeaponType::TommyGun, &WeaponAIFactory::MakeTommyGunAI},
};
}  // namespace

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakePistolAI(ICharacterAI* bot) {
    return std::make_unique<AutoGunAI>(bot);
}
std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeBloblobberAI(ICharacterAI* bot) {
    return std::make_unique<AutoGunAI>(bot);
}
std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeMachineGunAI(ICharacterAI* bot) {
    return std::make_unique<AutoGunAI>(bot);
}
std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeAutomaticRifleAI(ICharacterAI* bot) {
    return std::make_unique<AutoGunAI>(bot);
}
std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeTommyGunAI(ICharacterAI* bot) {
    return std::make_unique<TommyGunAI>(bot);
}

WeaponAIFactory::Maker WeaponAIFactory::_list(WeaponType weaponType) {
    for (const Entry& e : kMakers)
        if (e.type == weaponType) return e.maker;
    return nullptr;
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::FactoryAI(WeaponType weaponType, ICharacterAI* character) {
    Maker maker = _list(weaponType);
    if (!maker) throw engine::Exception("No type " + engine::Enum::ToString(weaponType) + " found");
    return maker(character);
}

}  // namespace Tolvern::Weapon
