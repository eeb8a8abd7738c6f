#include "weapons/WeaponManager.h"

#include <string>

#include "core/Game.h"
#include "economy/GunSO.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"

namespace Tolvern {

namespace {
// Index -> gun a bot may be given; the later entries open up with more levels played.
constexpr WeaponType kBotWeapons[] = {
    WeaponType::Pistol,     WeaponType::Bazooka,        WeaponType::MachineGun, WeaponType::SniperRifle,
    WeaponType::Bloblobber, WeaponType::AutomaticRifle, WeaponType::GrenadeGun, WeaponType::ShotGun,
};
}  // namespace

WeaponType WeaponManager::DebugBotWeapon = WeaponType::Pistol;
bool WeaponManager::UseBotDebugWeapon = false;
bool WeaponManager::UseRandomBotWeapon = false;
std::vector<GunSO*> WeaponManager::_gunsSO;
GunSO* WeaponManager::_currentGun = nullptr;

WeaponType WeaponManager::GetBotWeapon() {
    if (UseBotDebugWeapon) return DebugBotWeapon;
    if (UseRandomBotWeapon) return GetWeaponOfIndex(engine::Random::Range(0, 8));
    return GetWeaponOfIndex(Game::GetRandomBotWeaponId());
}

WeaponType WeaponManager::GetWeaponOfIndex(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kBotWeapons)))
        throw engine::ArgumentOutOfRangeException("No weapon of index: " + std::to_string(index));
    return kBotWeapons[index];
}

WeaponType WeaponManager::PlayerWeapon() {
    if (!_currentGun) throw engine::NullReferenceException();
    return _currentGun->WeaponType();
}

int WeaponManager::PlayerWeaponLevel() {
    if (!_currentGun) throw engine::NullReferenceException();
    return _currentGun->Level;
}

GunSO* WeaponManager::FindGunSOByWeaponType(WeaponType type) {
    for (GunSO* gun : _gunsSO)
        if (gun && gun->WeaponType() == type) return gun;
    return nullptr;
}

}  // namespace Tolvern
