#include "weapons/WeaponManager.h"

#include <string>

#include "core/Game.h"
#include "economy/GunSO.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "saves/Save.h"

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
CharacterWeapon* WeaponManager::_characterWeapon = nullptr;
std::vector<GunSO*> WeaponManager::_gunsSO;
GunSO* WeaponManager::_currentGun = nullptr;

void WeaponManager::Init(std::vector<GunSO*> gunsSO, CharacterWeapon* characterWeapon) {
    _gunsSO = std::move(gunsSO);
    _characterWeapon = characterWeapon;
    auto& saved = Saves::Save::PlayerGun;
    WeaponType weapon = saved.IsSaveExist() ? saved.Load() : WeaponType::Pistol;
    SetPlayerWeapon(weapon, true);
}

void WeaponManager::SetPlayerWeapon(WeaponType weapon, bool save) {
    _currentGun = FindGunSOByWeaponType(weapon);
    engine::Debug::Log(engine::Format("SetPlayerWeapon {0}, save {1}", weapon, save));
    if (save) Saves::Save::PlayerGun.Save(weapon);
}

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
