#include "weapons/WeaponAim.h"

namespace Tolvern::Weapon {

void WeaponAim::Awake() {
    SniperRifleAimSlot = _sniperRifleAim;
    SniperRifleBotAimPool = &_sniperRifleBotAimPool;
    _sniperRifleBotAimPool.GenerateItems(nullptr, transform());
    AutomaticSniperRifleAimSlot = _automaticSniperRifleAim;
    AutomaticSniperRifleBotAimPool = &_automaticSniperRifleBotAimPool;
    _automaticSniperRifleBotAimPool.GenerateItems(nullptr, transform());
    ShotGunAimSlot = _shotGunAim;
}

void WeaponAim::OnDestroy() {
    // The pools live in this component: slots that outlived it would point at freed storage.
    if (SniperRifleBotAimPool == &_sniperRifleBotAimPool) SniperRifleBotAimPool = nullptr;
    if (AutomaticSniperRifleBotAimPool == &_automaticSniperRifleBotAimPool) AutomaticSniperRifleBotAimPool = nullptr;
    if (SniperRifleAimSlot == _sniperRifleAim) SniperRifleAimSlot = nullptr;
    if (AutomaticSniperRifleAimSlot == _automaticSniperRifleAim) AutomaticSniperRifleAimSlot = nullptr;
    if (ShotGunAimSlot == _shotGunAim) ShotGunAimSlot = nullptr;
}

void WeaponAim::ResetStatics() {
    SniperRifleAimSlot = nullptr;
    SniperRifleBotAimPool = nullptr;
    ShotGunAimSlot = nullptr;
    AutomaticSniperRifleAimSlot = nullptr;
    AutomaticSniperRifleBotAimPool = nullptr;
}

ISniperRifleAim* WeaponAim::GetRifleAim(bool isPlayer) {
    if (isPlayer) return SniperRifleAimSlot;
    return SniperRifleBotAimPool ? SniperRifleBotAimPool->RequestItem() : nullptr;
}

IAutomaticSniperRifleAim* WeaponAim::GetAutomaticSniperRifleAim(bool isPlayer) {
    if (isPlayer) return AutomaticSniperRifleAimSlot;
    return AutomaticSniperRifleBotAimPool ? AutomaticSniperRifleBotAimPool->RequestItem() : nullptr;
}

void WeaponAim::ReturnSniperRifleBotAim(ISniperRifleAim* aim) {
    auto* bot = dynamic_cast<SniperRifleBotAim*>(aim);
    if (bot && SniperRifleBotAimPool) SniperRifleBotAimPool->ReturnItem(bot);
}

void WeaponAim::ReturnAutomaticSniperRifleBotAim(IAutomaticSniperRifleAim* aim) {
    auto* bot = dynamic_cast<AutomaticSniperRfileBotAim*>(aim);
    if (bot && AutomaticSniperRifleBotAimPool) AutomaticSniperRifleBotAimPool->ReturnItem(bot);
}

}  // namespace Tolvern::Weapon
