#pragma once
// The weapons' content: the gun assets read from data/weapons/GunSO.json, the gun templates
// of the gun classes that exist, the shared gun pool's template with an entry per such type,
// and the PoolGunsHolsterSO asset that makes that pool at the first scene load. Whoever runs
// the game keeps one for as long as it runs; the templates share the gun assets, so a template
// instantiated later never reads a freed asset.
#include <memory>
#include <string>
#include <vector>

#include "economy/GunSO.h"
#include "weapons/PoolGunsHolsterSO.h"

namespace Tolvern::Scenes {

class WeaponContent {
public:
    static constexpr const char* kPistolTemplate = "Gun.Pistol";
    static constexpr const char* kGunsPoolTemplate = "GunsPool";

    explicit WeaponContent(const std::string& gunAssetsPath);
    WeaponContent(const WeaponContent&) = delete;
    WeaponContent& operator=(const WeaponContent&) = delete;

    // The first gun asset of that type, or none.
    GunSO* Gun(WeaponType type) const;
    std::vector<GunSO*> Guns() const;
    Weapon::PoolGunsHolsterSO& Holster() { return *_holster; }

private:
    std::shared_ptr<std::vector<std::unique_ptr<GunSO>>> _guns;
    std::unique_ptr<Weapon::PoolGunsHolsterSO> _holster;
};

}  // namespace Tolvern::Scenes
