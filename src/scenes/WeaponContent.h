#pragma once
// The weapons' content: the gun assets read from data/weapons/GunSO.json, the gun templates
// of the gun classes that exist, the shared gun pool's template with an entry per such type,
// and the PoolGunsHolsterSO asset that makes that pool at the first scene load. The headless
// game makes one at every game start (RegisterContent), owned by the game-wide state, so an
// engine reset frees it and the next start makes it again. The test binary starts the game
// without it (its first scene load would otherwise add the persistent pool to every test's
// scene); tests that need guns make their own. The templates share the gun assets,
// so a template instantiated later never reads a freed asset.
#include <memory>
#include <string>
#include <vector>

#include "economy/GunSO.h"
#include "weapons/PoolGunsHolsterSO.h"

namespace Tolvern::Scenes {

class WeaponContent {
public:
    static constexpr const char* kPistolTemplate = "Gun.Pistol";
    static constexpr const char* kPaintUnitTemplate = "Stream.PaintUnit";
    static constexpr const char* kPourTubeTemplate = "Stream.PourPaint";
    static constexpr const char* kGunsPoolTemplate = "GunsPool";

    explicit WeaponContent(const std::string& gunAssetsPath);

    // With the game's set-up: the weapons' plain statics (input handlers, the shared drag flag,
    // the weapon manager) put back at every engine reset.
    static void RegisterStatics();
    // The content made at every game start (the headless game).
    static void RegisterContent();
    // The content made now, for this start of the game only (the next engine reset frees it):
    // how a test plays the main scene with its player, as the headless game does.
    static WeaponContent* MakeForThisStart();
    // The content the game started with; none before the game starts.
    static WeaponContent* Current() { return _current; }
    WeaponContent(const WeaponContent&) = delete;
    WeaponContent& operator=(const WeaponContent&) = delete;

    // The first gun asset of that type, or none.
    GunSO* Gun(WeaponType type) const;
    std::vector<GunSO*> Guns() const;
    Weapon::PoolGunsHolsterSO& Holster() { return *_holster; }

private:
    static inline WeaponContent* _current = nullptr;
    std::shared_ptr<std::vector<std::unique_ptr<GunSO>>> _guns;
    std::unique_ptr<Weapon::PoolGunsHolsterSO> _holster;
};

}  // namespace Tolvern::Scenes
