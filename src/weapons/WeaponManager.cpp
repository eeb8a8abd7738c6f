#include "weapons/WeaponManager.h"

#include <string>

#include "characters/CharacterWeapon.h"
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

void WeaponManager::ResetStatics() {
    DebugBotWeapon = WeaponType::Pistol;
    UseBotDebugWeapon = false;
    UseRandomBotWeapon = false;
    _characterWeapon = nullptr;
    _gunsSO.clear();
    _currentGun = nullptr;
}

void WeaponManager::Init(std::vector<GunSO*> gunsSO, CharacterWeapon* characterWeapon) {
    _gunsSO = std::move(gunsSO);
    _characterWeapon = characterWeapon;
    auto& saved = Saves::Save::PlayerGun;
    WeaponType weapon = WeaponType::Pistol;
    if (saved.IsSaveExist()) {
        weapon = saved.Load();
        // A stored type that no weapon item has would leave the player without a gun: start
        // with the pistol, as without a save, and store that.
        if (!FindGunSOByWeaponType(weapon)) {
            engine::Debug::LogWarning(engine::Format(
                "Saved player gun {0} has no weapon item; the Pistol is taken and saved", weapon));
            weapon = WeaponType::Pistol;
        }
    }
    SetPlayerWeapon(weapon, true);
}

void WeaponManager::SetPlayerWeapon(WeaponType weapon, bool save) {
    _currentGun = FindGunSOByWeaponType(weapon);
    engine::Debug::Log(engine::Format("SetPlayerWeapon {0}, save {1}", weapon, save));
    if (_characterWeapon) _characterWeapon->SetPlayerWeapon(weapon);
    if (!save) return;
    // The saved type is the current gun's; without one nothing is saved, so a type no weapon
    // item has never reaches the save.
    if (!_currentGun) {
        engine::Debug::LogError(engine::Format("SetPlayerWeapon {0}: no weapon item of that type, nothing saved", weapon));
        return;
    }
    Saves::Save::PlayerGun.Save(PlayerWeapon());
}

void WeaponManager::ResetSave() {
    SetPlayerWeapon(WeaponType::Pistol, true);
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
