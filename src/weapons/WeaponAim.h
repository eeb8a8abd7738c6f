#pragma once
#include "core/Pools/TavrinPool.h"
#include "engine/scene/Behaviour.h"
#include "weapons/AutomaticSniperRifleAim.h"
#include "weapons/BazookaAim.h"
#include "weapons/GrenadeGunAim.h"
#include "weapons/ShotGunAim.h"
#include "weapons/SniperRifleAim.h"

namespace Tolvern::Weapon {

// The aim registry of the main scene. The player's guns share one drawn aim per family (the
// static slots); bots' guns each take a computing aim from the family's pool, and give it back
// through the return path when their linker unlinks. The slots are filled when the registry is
// created and cleared by the game state's reset. Creating the registry also runs the set-up
// (Init) of the trajectory aims, player and bot alike; the player's need the level camera then.
class WeaponAim : public engine::Behaviour {
public:
    // --- scene values
    SniperRiflePlayerAim* _sniperRifleAim = nullptr;
    TavrinPool<SniperRifleBotAim> _sniperRifleBotAimPool;
    ShotGunAim* _shotGunAim = nullptr;
    AutomaticSniperRiflePlayerAim* _automaticSniperRifleAim = nullptr;
    TavrinPool<AutomaticSniperRfileBotAim> _automaticSniperRifleBotAimPool;
    BazookaPlayerAim* _bazookaAim = nullptr;
    TavrinPool<BazookaBotAim> _bazookaBotAimPool;
    GrenadeGunPlayerAim* _grenadeGunAim = nullptr;
    TavrinPool<GrenadeGunBotAim> _grenadeGunBotAimPool;

    // --- static slots (named apart from the aim classes they hold)
    static inline SniperRiflePlayerAim* SniperRifleAimSlot = nullptr;
    static inline TavrinPool<SniperRifleBotAim>* SniperRifleBotAimPool = nullptr;
    static inline ::Tolvern::Weapon::ShotGunAim* ShotGunAimSlot = nullptr;
    static inline AutomaticSniperRiflePlayerAim* AutomaticSniperRifleAimSlot = nullptr;
    static inline TavrinPool<AutomaticSniperRfileBotAim>* AutomaticSniperRifleBotAimPool = nullptr;
    static inline BazookaPlayerAim* BazookaAimSlot = nullptr;
    static inline TavrinPool<BazookaBotAim>* BazookaBotAimPool = nullptr;
    static inline GrenadeGunPlayerAim* GrenadeGunAimSlot = nullptr;
    static inline TavrinPool<GrenadeGunBotAim>* GrenadeGuBotAimPool = nullptr;

    // The player's shared aim, or a bot aim from the pool (a new one when it is empty). Null
    // when no registry has been created.
    static ISniperRifleAim* GetRifleAim(bool isPlayer);
    static IAutomaticSniperRifleAim* GetAutomaticSniperRifleAim(bool isPlayer);
    static IBazookaAim* GetBazookaAim(bool isPlayer);
    static IGrenadeGunAim* GetGrenadeGunAim(bool isPlayer);
    // A bot aim back into its pool; anything else (the player's aim, an empty aim) is ignored.
    static void ReturnSniperRifleBotAim(ISniperRifleAim* aim);
    static void ReturnAutomaticSniperRifleBotAim(IAutomaticSniperRifleAim* aim);
    static void ReturnBazookaBotAim(IBazookaAim* aim);
    static void ReturnGrenadeGunBotAim(IGrenadeGunAim* aim);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tolvern::Weapon
