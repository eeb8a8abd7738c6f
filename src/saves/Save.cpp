#include "saves/Save.h"

#include <memory>

#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "saves/DailyRewardInFile.h"
#include "saves/GemsInFile.h"
#include "saves/IntInPlayerPrefs.h"
#include "saves/MoneyInFile.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/PlayerStatsInFile.h"
#include "saves/PlayerWeaponInPlayerPrefs.h"
#include "saves/PurchasesInFile.h"
#include "saves/RewardsInFile.h"
#include "saves/SaveCipherConfig.h"
#include "saves/SettingsInFile.h"

namespace Tolvern::Saves {

// Created in the facade's order; creating a save object reads and writes nothing. They live
// for the whole run.
ISaveObject<PlayerStatsData>& Save::Stats = *new PlayerStatsInFile();
ISaveObject<SettingsData>& Save::Settings = *new SettingsInFile();
ISaveObject<WeaponType>& Save::PlayerGun =
    *new PlayerWeaponInPlayerPrefs(std::make_shared<IntInPlayerPrefs>(PlayerPrefsExtension::WeaponInHandPath));

ISaveObject<int>& Save::Shop::Money = *new MoneyInFile();
ISaveObject<int>& Save::Shop::Gems = *new GemsInFile();
ISaveObject<std::string>& Save::Shop::LootboxDailyReward = *new DailyRewardInFile();
ISaveObject<std::vector<int>>& Save::Shop::Purchases = *new PurchasesInFile();
ISaveObject<engine::Dictionary<int, int>>& Save::Shop::Rewards = *new RewardsInFile();

std::optional<Save::Shop::ShopSaveData> Save::Shop::Loaded;

const engine::Bytes& Save::vector() { return SaveCipherConfig::XorKey(); }
const engine::Bytes& Save::aesKey() { return SaveCipherConfig::AesKey(); }
const engine::Bytes& Save::aesIV() { return SaveCipherConfig::AesIV(); }

SaveAes Save::GetAes() { return SaveAes{aesKey(), aesIV()}; }

void Save::ClearMost() {
    // Loot, LootTime and BattlePass clear here first, in that order.
    Stats.ClearSaveData();
    Settings.ClearSaveData();
    PlayerGun.ClearSaveData();
    Shop::Clear();
    PlayerPrefsExtension::SetInt("addLootBoxCount", 0);
    engine::Debug::Log("Save.ClearMost");
}

Save::Shop::ShopSaveData::ShopSaveData()
    : Money(Shop::Money.Load()),
      Gems(Shop::Gems.Load()),
      LootboxDailyReward(Shop::LootboxDailyReward.Load()),
      RewardsWatched(Shop::Rewards.Load()),
      ShopPurchases(Shop::Purchases.Load()) {}

void Save::Shop::Load() {
    Loaded.emplace();
    for (int id : Loaded->ShopPurchases) UnlockPurchase(id);
    // The skin choice is brought up to date here once it is part of the shop data.
}

void Save::Shop::UnlockPurchase(int oldItemID) {
    engine::Debug::Log("UnlockPurchase");
    if (OpenLootWithOldID && OpenLootWithOldID(oldItemID)) return;
    engine::Debug::LogError(engine::Format("Cant find item with old id {0}", oldItemID));
}

void Save::Shop::Clear() {
    Money.ClearSaveData();
    Gems.ClearSaveData();
    LootboxDailyReward.ClearSaveData();
    // The skin choice clears here.
    Purchases.ClearSaveData();
    Rewards.ClearSaveData();
}

bool Save::PlayerStats::CheckOnlyTutorialDone() { return Stats.Load().IsTutorialDone; }

}  // namespace Tolvern::Saves
