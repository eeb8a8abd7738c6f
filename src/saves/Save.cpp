#include "saves/Save.h"

#include <memory>

#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "economy/PersonalLootboxTimer.h"
#include "saves/BattlePassInFile.h"
#include "saves/DailyRewardInFile.h"
#include "saves/LootInFile.h"
#include "saves/LootboxTimeInFile.h"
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
ISaveObject<std::optional<std::vector<LootItem>>>& Save::Loot = *new LootInFile();
ISaveObject<Save::SlotArray>& Save::LootTime = *new LootboxTimeInFile();
ISaveObject<SaveBattlePass>& Save::BattlePass = *new BattlePassInFile();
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
    Loot.ClearSaveData();
    LootTime.ClearSaveData();
    BattlePass.ClearSaveData();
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

void Save::LootboxTime::LoadLootboxTime() {
    SaveLootTime = Save::LootTime.Load();
    if (!SaveLootTime) SaveLootTime = InitDefaultLootTime();
}

std::vector<LootSavingController::SaveLittleLootbox> Save::LootboxTime::InitDefaultLootTime() {
    engine::Debug::Log("InitDefaultLootTime");
    return std::vector<LootSavingController::SaveLittleLootbox>(3);
}

void Save::LootboxTime::LoadedEvent() {
    if (OnSaveLootTimeLoaded.Count() > 0 && SaveLootTime) OnSaveLootTimeLoaded.Raise(*SaveLootTime);
}

void Save::LootboxTime::SaveLootBox(PersonalLootboxTimer& timer, int boxIndex) {
    if (boxIndex < 0) {
        engine::Debug::LogError(engine::Format("SaveLootBox: no slot {0}", boxIndex));
        return;
    }
    if (!SaveLootTime) SaveLootTime.emplace();
    if (static_cast<size_t>(boxIndex) >= SaveLootTime->size()) SaveLootTime->resize(boxIndex + 1);
    LootSavingController::SaveLittleLootbox& entry = (*SaveLootTime)[boxIndex];
    entry.IsTimerStart = timer.IsTimerActive();
    entry.IsOpen = timer.IsOpen();
    int state = timer.SlotStateIndex();
    entry.IsShortLootBox = timer.IsShortLootbox();
    entry.ItemIndexID = timer.SlotBoxItemIndex();
    entry.StartLootboxTime = timer.TimerStartTime();
    entry.ChangeData(entry.IsOpen, entry.IsTimerStart, entry.IsShortLootBox, state, entry.ItemIndexID,
                     entry.StartLootboxTime);
    Save::LootTime.Save(SaveLootTime);
}

void Save::_BattlePass::LoadBattlePass() {
    SaveBattlePassStruct = Save::BattlePass.Load();
    if (OnBattlePassLoaded.Count() > 0) OnBattlePassLoaded.Raise(*SaveBattlePassStruct);
}

void Save::_BattlePass::SaveBatllePassCups(int cupCount) {
    if (!SaveBattlePassStruct) SaveBattlePassStruct.emplace();
    SaveBattlePassStruct->SaveCup(cupCount);
    Save::BattlePass.Save(*SaveBattlePassStruct);
}

void Save::_BattlePass::SaveBattlePassOpenItemIndex(int itemIndex) {
    if (!SaveBattlePassStruct) SaveBattlePassStruct.emplace();
    SaveBattlePassStruct->SaveOpenedIndexes(itemIndex);
    Save::BattlePass.Save(*SaveBattlePassStruct);
}

bool Save::PlayerStats::CheckOnlyTutorialDone() { return Stats.Load().IsTutorialDone; }

}  // namespace Tolvern::Saves
