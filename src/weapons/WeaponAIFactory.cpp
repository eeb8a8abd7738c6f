/*
 * Turns a gun type into a new AI object for a bot through a table of maker functions. FactoryAI
 * looks the type up in _makers and calls the maker stored there; Defaults supplies the entries,
 * both for the table's first value and for ResetList. The pistol, bloblobber, machine gun and
 * automatic rifle makers share AutoGunAI and pass it just the bot, while the charge guns' makers
 * also pass the gun the bot holds.
 */
#include "weapons/WeaponAIFactory.h"

#include "engine/core/Exceptions.h"
#include "engine/text/Enum.h"
#include "characters/ICharacterAI.h"
#include "weapons/AutomaticGrenadeGunAI.h"
#include "weapons/AutomaticSniperRifleAI.h"
#include "weapons/BazookaAI.h"
#include "weapons/BigBlobberAI.h"
#include "weapons/GrenadeGunAI.h"
#include "weapons/ShotGunAI.h"
#include "weapons/SniperRifleAI.h"
#include "weapons/StreamWeaponAI.h"

namespace Tolvern::Weapon {

// Roller has no entry.
std::map<WeaponType, WeaponAIFactory::Maker> WeaponAIFactory::Defaults() {
    return {
        {WeaponType::Pistol, &WeaponAIFactory::MakePistolAI},
        {WeaponType::Bazooka, &WeaponAIFactory::MakeBazookaAI},
        {WeaponType::Bloblobber, &WeaponAIFactory::MakeBloblobberAI},
        {WeaponType::GrenadeGun, &WeaponAIFactory::MakeGrenadeGunAI},
        {WeaponType::MachineGun, &WeaponAIFactory::MakeMachineGunAI},
        {WeaponType::ShotGun, &WeaponAIFactory::MakeShotGunAI},
        {WeaponType::SniperRifle, &WeaponAIFactory::MakeSniperRifleAI},
        {WeaponType::AutomaticRifle, &WeaponAIFactory::MakeAutomaticRifleAI},
        {WeaponType::TommyGun, &WeaponAIFactory::MakeTommyGunAI},
        {WeaponType::BigBlobber, &WeaponAIFactory::MakeBigBlobberAI},
        {WeaponType::AutomaticSniperRifle, &WeaponAIFactory::MakeAutomaticSniperRifleAI},
        {WeaponType::AutomaticGrenadeGun, &WeaponAIFactory::MakeAutomaticGrenadeGunAI},
    };
}

void WeaponAIFactory::ResetList() {
    // Assigns into the same map object, so a reference taken from _list() stays valid, but
    // iterators and references to single entries do not. Entries that were replaced, added or
    // erased all go back to the defaults.
    _makers = Defaults();
}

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

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeShotGunAI(ICharacterAI* bot) {
    // The gun is read from the bot at the moment of the call, so the bot must already hold it. A
    // null bot passes a null gun on instead of being dereferenced here; the makers below do the
    // same.
    return std::make_unique<ShotGunAI>(bot, bot ? bot->Weapon() : nullptr);
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeBazookaAI(ICharacterAI* bot) {
    return std::make_unique<BazookaAI>(bot, bot ? bot->Weapon() : nullptr);
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeGrenadeGunAI(ICharacterAI* bot) {
    return std::make_unique<GrenadeGunAI>(bot, bot ? bot->Weapon() : nullptr);
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeBigBlobberAI(ICharacterAI* bot) {
    return std::make_unique<BigBlobberAI>(bot, bot ? bot->Weapon() : nullptr);
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeSniperRifleAI(ICharacterAI* bot) {
    return std::make_unique<SniperRifleAI>(bot, bot ? bot->Weapon() : nullptr);
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeAutomaticSniperRifleAI(ICharacterAI* bot) {
    return std::make_unique<AutomaticSniperRifleAI>(bot, bot ? bot->Weapon() : nullptr);
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::MakeAutomaticGrenadeGunAI(ICharacterAI* bot) {
    return std::make_unique<AutomaticGrenadeGunAI>(bot, bot ? bot->Weapon() : nullptr);
}

std::unique_ptr<IWeaponAI> WeaponAIFactory::FactoryAI(WeaponType weaponType, ICharacterAI* character) {
    // Uses find because operator[] would insert an empty maker for an unknown type and so change
    // the shared table.
    auto found = _makers.find(weaponType);
    // An entry holding an empty function counts as missing too; calling it would throw
    // std::bad_function_call instead of the message that names the type.
    if (found == _makers.end() || !found->second)
        throw engine::Exception("No type " + engine::Enum::ToString(weaponType) + " found");
    return found->second(character);
}

}  // namespace Tolvern::Weapon
