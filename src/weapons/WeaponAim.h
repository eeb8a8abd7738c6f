#pragma once
#include "core/Pools/TavrinPool.h"
#include "engine/scene/Behaviour.h"
#include "weapons/AutomaticSniperRifleAim.h"
#include "weapons/ShotGunAim.h"
#include "weapons/SniperRifleAim.h"

namespace Tolvern::Weapon {

// The aim registry of the main scene. The player's guns share one drawn aim per family (the
// static slots); bots' guns each take a computing aim from the family's pool, and give it back
// through the return path when their linker unlinks. The slots are filled when the registry is
// created and cleared by the game state's reset.
class WeaponAim : public engine::Behaviour {
public:
    // --- scene values
    SniperRiflePlayerAim* _sniperRifleAim = nullptr;
    TavrinPool<SniperRifleBotAim> _sniperRifleBotAimPool;
    ShotGunAim* _shotGunAim = nullptr;
    AutomaticSniperRiflePlayerAim* _automaticSniperRifleAim = nullptr;
    TavrinPool<AutomaticSniperRfileBotAim> _automaticSniperRifleBotAimPool;

    // --- static slots (named apart from the aim classes they hold)
    static inline SniperRiflePlayerAim* SniperRifleAimSlot = nullptr;
    static inline TavrinPool<SniperRifleBotAim>* SniperRifleBotAimPool = nullptr;
    static inline ::Tolvern::Weapon::ShotGunAim* ShotGunAimSlot = nullptr;
    static inline AutomaticSniperRiflePlayerAim* AutomaticSniperRifleAimSlot = nullptr;
    static inline TavrinPool<AutomaticSniperRfileBotAim>* AutomaticSniperRifleBotAimPool = nullptr;

    // The player's shared aim, or a bot aim from the pool (a new one when it is empty). Null
    // when no registry has been created.
    static ISniperRifleAim* GetRifleAim(bool isPlayer);
    static IAutomaticSniperRifleAim* GetAutomaticSniperRifleAim(bool isPlayer);
    // A bot aim back into its pool; anything else (the player's aim, an empty aim) is ignored.
    static void ReturnSniperRifleBotAim(ISniperRifleAim* aim);
    static void ReturnAutomaticSniperRifleBotAim(IAutomaticSniperRifleAim* aim);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tolvern::Weapon
