/*
 * Publishes one component's aim displays through static slots, so that callers need no reference
 * to the component. Awake fills the slots and the bot pools; the getters give the player the
 * single shared display and a bot an item from a pool, which the matching Return method puts back.
 * OnDestroy clears the slots that still point at this component, while ResetStatics clears them
 * all. A getter whose slot or pool is cleared returns null.
 */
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
    BazookaAimSlot = _bazookaAim;
    // The bazooka and grenade gun displays get an Init call here, as do their pooled bot versions
    // through the callback; the sniper and shotgun displays get none.
    if (_bazookaAim) _bazookaAim->Init();
    BazookaBotAimPool = &_bazookaBotAimPool;
    _bazookaBotAimPool.GenerateItems([](BazookaBotAim* a) { if (a) a->Init(); }, transform());
    GrenadeGunAimSlot = _grenadeGunAim;
    if (_grenadeGunAim) _grenadeGunAim->Init();
    GrenadeGuBotAimPool = &_grenadeGunBotAimPool;
    _grenadeGunBotAimPool.GenerateItems([](GrenadeGunBotAim* a) { if (a) a->Init(); }, transform());
}

void WeaponAim::OnDestroy() {
    // The pools live in this component: slots that outlived it would point at freed storage.
    if (SniperRifleBotAimPool == &_sniperRifleBotAimPool) SniperRifleBotAimPool = nullptr;
    if (AutomaticSniperRifleBotAimPool == &_automaticSniperRifleBotAimPool) AutomaticSniperRifleBotAimPool = nullptr;
    // Each slot is cleared just when it still holds this component's value. If another WeaponAim
    // has run Awake in the meantime, the slots are its own and must survive this one's
    // destruction.
    if (SniperRifleAimSlot == _sniperRifleAim) SniperRifleAimSlot = nullptr;
    if (AutomaticSniperRifleAimSlot == _automaticSniperRifleAim) AutomaticSniperRifleAimSlot = nullptr;
    if (ShotGunAimSlot == _shotGunAim) ShotGunAimSlot = nullptr;
    if (BazookaBotAimPool == &_bazookaBotAimPool) BazookaBotAimPool = nullptr;
    if (GrenadeGuBotAimPool == &_grenadeGunBotAimPool) GrenadeGuBotAimPool = nullptr;
    if (BazookaAimSlot == _bazookaAim) BazookaAimSlot = nullptr;
    if (GrenadeGunAimSlot == _grenadeGunAim) GrenadeGunAimSlot = nullptr;
}

// Clears without the ownership check of OnDestroy, so a live component's displays stay unreachable
// until an Awake publishes them again.
void WeaponAim::ResetStatics() {
    SniperRifleAimSlot = nullptr;
    SniperRifleBotAimPool = nullptr;
    ShotGunAimSlot = nullptr;
    AutomaticSniperRifleAimSlot = nullptr;
    AutomaticSniperRifleBotAimPool = nullptr;
    BazookaAimSlot = nullptr;
    BazookaBotAimPool = nullptr;
    GrenadeGunAimSlot = nullptr;
    GrenadeGuBotAimPool = nullptr;
}

// A bot's aim is on loan from the pool and goes back through ReturnSniperRifleBotAim; the player's
// is shared and is not returned.
ISniperRifleAim* WeaponAim::GetRifleAim(bool isPlayer) {
    if (isPlayer) return SniperRifleAimSlot;
    return SniperRifleBotAimPool ? SniperRifleBotAimPool->RequestItem() : nullptr;
}

IAutomaticSniperRifleAim* WeaponAim::GetAutomaticSniperRifleAim(bool isPlayer) {
    if (isPlayer) return AutomaticSniperRifleAimSlot;
    return AutomaticSniperRifleBotAimPool ? AutomaticSniperRifleBotAimPool->RequestItem() : nullptr;
}

void WeaponAim::ReturnSniperRifleBotAim(ISniperRifleAim* aim) {
    // The cast gives null for a null aim and for one of another class, so neither reaches the
    // pool. The other Return methods filter in the same way.
    auto* bot = dynamic_cast<SniperRifleBotAim*>(aim);
    if (bot && SniperRifleBotAimPool) SniperRifleBotAimPool->ReturnItem(bot);
}

void WeaponAim::ReturnAutomaticSniperRifleBotAim(IAutomaticSniperRifleAim* aim) {
    auto* bot = dynamic_cast<AutomaticSniperRfileBotAim*>(aim);
    if (bot && AutomaticSniperRifleBotAimPool) AutomaticSniperRifleBotAimPool->ReturnItem(bot);
}

IBazookaAim* WeaponAim::GetBazookaAim(bool isPlayer) {
    if (isPlayer) return BazookaAimSlot;
    return BazookaBotAimPool ? BazookaBotAimPool->RequestItem() : nullptr;
}

IGrenadeGunAim* WeaponAim::GetGrenadeGunAim(bool isPlayer) {
    if (isPlayer) return GrenadeGunAimSlot;
    return GrenadeGuBotAimPool ? GrenadeGuBotAimPool->RequestItem() : nullptr;
}

void WeaponAim::ReturnBazookaBotAim(IBazookaAim* aim) {
    auto* bot = dynamic_cast<BazookaBotAim*>(aim);
    if (bot && BazookaBotAimPool) BazookaBotAimPool->ReturnItem(bot);
}

void WeaponAim::ReturnGrenadeGunBotAim(IGrenadeGunAim* aim) {
    auto* bot = dynamic_cast<GrenadeGunBotAim*>(aim);
    // With the pool slot already cleared, as after OnDestroy, the return does nothing.
    if (bot && GrenadeGuBotAimPool) GrenadeGuBotAimPool->ReturnItem(bot);
}

}  // namespace Tolvern::Weapon
