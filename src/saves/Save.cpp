/*
 * Binds the game's static save slots to the objects that read and write each record, and builds
 * the shop, lootbox and battle-pass state on top of them. Register hands GameState one function
 * that creates and binds the objects at startup and one that unbinds them on reset; between the
 * two, the slots may be used. The nested classes load a record into memory, change it there and
 * write the whole record back through its slot.
 */
#include "saves/Save.h"

#include <memory>

#include "economy/LootSO.h"
#include "economy/IPersonalLootboxTimer.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "saves/BattlePassInFile.h"
#include "saves/DailyRewardInFile.h"
#include "saves/GemsInFile.h"
#include "saves/IntInPlayerPrefs.h"
#include "saves/LootInFile.h"
#include "saves/LootboxTimeInFile.h"
#include "saves/MoneyInFile.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/PlayerStatsInFile.h"
#include "saves/PlayerWeaponInPlayerPrefs.h"
#include "saves/PurchasesInFile.h"
#include "saves/RewardsInFile.h"
#include "saves/SaveCipherConfig.h"
#include "saves/SettingsInFile.h"
#include "saves/SkinInFileV1.h"
#include "saves/SkinInFileV2.h"
#include "saves/SkinInFileV3.h"

namespace Tolvern::Saves {

SaveSlot<std::optional<std::vector<LootItem>>> Save::Loot;
SaveSlot<Save::SlotArray> Save::LootTime;
SaveSlot<SaveBattlePass> Save::BattlePass;
SaveSlot<PlayerStatsData> Save::Stats;
SaveSlot<SettingsData> Save::Settings;
SaveSlot<WeaponType> Save::PlayerGun;

SaveSlot<int> Save::Shop::Money;
SaveSlot<int> Save::Shop::Gems;
SaveSlot<std::string> Save::Shop::LootboxDailyReward;
SaveSlot<std::vector<int>> Save::Shop::Purchases;
SaveSlot<engine::Dictionary<int, int>> Save::Shop::Rewards;
SaveSlot<CharacterSkinID> Save::Shop::SkinV1;
SaveSlot<CharacterSkinID> Save::Shop::SkinV2;
SaveSlot<CharacterSkinID> Save::Shop::Skin;

namespace {
// Made when the game starts, in the facade's order; creating a save object reads and writes
// nothing.
template <class T, class Object>
void Make(SaveSlot<T>& slot, std::unique_ptr<Object> object) {
    // GameState owns the object and the slot gets a plain pointer to it, valid until the reset.
    slot.Bind(engine::GameState::Own(std::move(object)));
}

// The skin choice in its three forms, each wrapping the one before.
struct SkinChain {
    std::shared_ptr<SkinInFileV1> v1 = std::make_shared<SkinInFileV1>();
    std::shared_ptr<SkinInFileV2> v2 = std::make_shared<SkinInFileV2>(v1);
    std::shared_ptr<SkinInFileV3> v3 = std::make_shared<SkinInFileV3>(v2);
};

void MakeSaveObjects() {
    Make(Save::Loot, std::make_unique<LootInFile>());
    Make(Save::LootTime, std::make_unique<LootboxTimeInFile>());
    Make(Save::BattlePass, std::make_unique<BattlePassInFile>());
    Make(Save::Stats, std::make_unique<PlayerStatsInFile>());
    Make(Save::Settings, std::make_unique<SettingsInFile>());
    Make(Save::PlayerGun, std::make_unique<PlayerWeaponInPlayerPrefs>(
                              std::make_shared<IntInPlayerPrefs>(PlayerPrefsExtension::WeaponInHandPath)));
    Make(Save::Shop::Money, std::make_unique<MoneyInFile>());
    Make(Save::Shop::Gems, std::make_unique<GemsInFile>());
    Make(Save::Shop::LootboxDailyReward, std::make_unique<DailyRewardInFile>());
    Make(Save::Shop::Purchases, std::make_unique<PurchasesInFile>());
    Make(Save::Shop::Rewards, std::make_unique<RewardsInFile>());
    // The chain is owned as one object and its three slots point into it, so they are valid just
    // as long as the chain is.
    SkinChain* skins = engine::GameState::Own(std::make_unique<SkinChain>());
    Save::Shop::SkinV1.Bind(skins->v1.get());
    Save::Shop::SkinV2.Bind(skins->v2.get());
    Save::Shop::Skin.Bind(skins->v3.get());
}

// The slots are static and outlive the objects GameState owns, so each must be cleared on reset or
// it would keep a dangling pointer. A slot added to MakeSaveObjects needs its line here too.
void UnbindSaveObjects() {
    Save::Loot.Bind(nullptr);
    Save::LootTime.Bind(nullptr);
    Save::BattlePass.Bind(nullptr);
    Save::Stats.Bind(nullptr);
    Save::Settings.Bind(nullptr);
    Save::PlayerGun.Bind(nullptr);
    Save::Shop::Money.Bind(nullptr);
    Save::Shop::Gems.Bind(nullptr);
    Save::Shop::LootboxDailyReward.Bind(nullptr);
    Save::Shop::Purchases.Bind(nullptr);
    Save::Shop::Rewards.Bind(nullptr);
    Save::Shop::SkinV1.Bind(nullptr);
    Save::Shop::SkinV2.Bind(nullptr);
    Save::Shop::Skin.Bind(nullptr);
}
}  // namespace

// Creates nothing itself; the slots stay unbound until GameState runs the startup function.
void Save::Register() {
    engine::GameState::AddStartup(&MakeSaveObjects);
    engine::GameState::AddReset(&UnbindSaveObjects);
}

namespace {
// One side of the skin choice: the item of that kind under the stored id, else the kind's
// default item with a log line, so a stale or damaged id never reaches the skin changes.
template <class Item>
void ResolveSide(int& skinID, int& itemID, Item* defaultItem, const char* kind) {
    // The cast keeps the low 16 bits, so 65537 would look up item 1. The range check below rejects
    // such an id even when the lookup finds something.
    auto it = ShopItem::DB().find(static_cast<std::uint16_t>(skinID));
    bool known = skinID >= 0 && skinID <= 0xFFFF && it != ShopItem::DB().end() &&
                 dynamic_cast<Item*>(it->second) != nullptr;
    if (known) return;
    // Without a default the ids are left as they were saved, and only the log tells of it.
    if (!defaultItem) {
        engine::Debug::LogError(engine::Format(
            "Saved {0} skin id {1} names no {0} skin, and there is no default {0}.", kind, skinID));
        return;
    }
    engine::Debug::LogWarning(
        engine::Format("Saved {0} skin id {1} names no {0} skin; the default {0} is used.", kind, skinID));
    skinID = defaultItem->GetID();
    itemID = defaultItem->ItemID;
}

void ResolveSkinItems(CharacterSkinID& skin) {
    ResolveSide(skin.HeadSkinID, skin.HeadItemID, ShopItem::DefaultHead, "head");
    ResolveSide(skin.BodySkinID, skin.BodyItemID, ShopItem::DefaultBody, "body");
    // An exception here is logged and goes no further, so a bad skin choice does not stop the rest
    // of the shop from loading.
    try {
        skin.FindShopItems();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The skin choice could not be resolved to items: ") + e.what());
    }
}
}  // namespace

// Empty until Load runs; Clear does not touch it, so it keeps what was last loaded.
std::optional<Save::Shop::ShopSaveData> Save::Shop::Loaded;

const engine::Bytes& Save::vector() {
    return SaveCipherConfig::XorKey();
}
const engine::Bytes& Save::aesKey() {
    return SaveCipherConfig::AesKey();
}
const engine::Bytes& Save::aesIV() {
    return SaveCipherConfig::AesIV();
}

SaveAes Save::GetAes() {
    return SaveAes{aesKey(), aesIV()};
}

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

// Loads each shop record through its slot, so the slots must be bound before one of these is made.
Save::Shop::ShopSaveData::ShopSaveData()
    : Money(Shop::Money.Load()),
      Gems(Shop::Gems.Load()),
      LootboxDailyReward(Shop::LootboxDailyReward.Load()),
      RewardsWatched(Shop::Rewards.Load()),
      CharacterSkinID(Shop::Skin.Load()),
      ShopPurchases(Shop::Purchases.Load()) {}

// The order matters. The records are read first, since the later steps work on Loaded. Version 0
// skin ids are translated before they are resolved; otherwise old ids would be looked up among the
// new ones and could be replaced by the defaults.
void Save::Shop::Load() {
    Loaded.emplace();
    for (int id : Loaded->ShopPurchases) UnlockPurchase(id);
    if (Loaded->CharacterSkinID.Version == 0) Loaded->CharacterSkinID.UseOldIDFindNewIDs();
    ResolveSkinItems(Loaded->CharacterSkinID);
}

void Save::Shop::UnlockPurchase(int oldItemID) {
    engine::Debug::Log("UnlockPurchase");
    if (auto it = LootSO::oldDB().find(oldItemID); it != LootSO::oldDB().end()) {
        it->second->OpenLoot();
        return;
    }
    // An unknown id is logged and skipped, so the remaining purchases are still unlocked.
    engine::Debug::LogError(engine::Format("Cant find item with old id {0}", oldItemID));
}

void Save::Shop::Clear() {
    Money.ClearSaveData();
    Gems.ClearSaveData();
    LootboxDailyReward.ClearSaveData();
    Skin.ClearSaveData();
    Purchases.ClearSaveData();
    Rewards.ClearSaveData();
}

void Save::LootboxTime::LoadLootboxTime() {
    SaveLootTime = Save::LootTime.Load();
    // A missing record becomes three default entries in memory; nothing is stored until a box is
    // saved.
    if (!SaveLootTime) SaveLootTime = InitDefaultLootTime();
}

std::vector<LootSavingController::SaveLittleLootbox> Save::LootboxTime::InitDefaultLootTime() {
    engine::Debug::Log("InitDefaultLootTime");
    return std::vector<LootSavingController::SaveLittleLootbox>(3);
}

void Save::LootboxTime::LoadedEvent() {
    // Listeners must be attached and LoadLootboxTime must have run, else nothing is raised.
    if (OnSaveLootTimeLoaded.Count() > 0 && SaveLootTime) OnSaveLootTimeLoaded.Raise(*SaveLootTime);
}

void Save::LootboxTime::SaveLootBox(IPersonalLootboxTimer& timer, int boxIndex) {
    // Checked before the cast below, which would turn -1 into a huge index.
    if (boxIndex < 0) {
        engine::Debug::LogError(engine::Format("SaveLootBox: no slot {0}", boxIndex));
        return;
    }
    if (!SaveLootTime) SaveLootTime.emplace();
    // Grows the list to reach the slot: index 4 in a list of three gives five entries, with the
    // one between left at its defaults.
    if (static_cast<size_t>(boxIndex) >= SaveLootTime->size()) SaveLootTime->resize(boxIndex + 1);
    LootSavingController::SaveLittleLootbox& entry = (*SaveLootTime)[boxIndex];
    entry.IsTimerStart = timer.IsTimerActive();
    entry.IsOpen = timer.IsOpen();
    // The entry takes the slot's current state before it is normalised: a short box that is
    // ready keeps "unchanged", which must mean ready, not whatever the entry held last time.
    entry.LootboxStateIndex = timer.SlotStateIndex();
    entry.IsShortLootBox = timer.IsShortLootbox();
    entry.ItemIndexID = timer.SlotBoxItemIndex();
    entry.StartLootboxTime = timer.TimerStartTime();
    entry.ChangeData(entry.IsOpen, entry.IsTimerStart, entry.IsShortLootBox, entry.LootboxStateIndex,
                     entry.ItemIndexID, entry.StartLootboxTime);
    // The whole list is written, not just the changed entry.
    Save::LootTime.Save(SaveLootTime);
}

void Save::_BattlePass::LoadBattlePass() {
    SaveBattlePassStruct = Save::BattlePass.Load();
    if (OnBattlePassLoaded.Count() > 0) OnBattlePassLoaded.Raise(*SaveBattlePassStruct);
}

void Save::_BattlePass::SaveBatllePassCups(int cupCount) {
    // Call LoadBattlePass first: with nothing loaded, the change goes into a fresh struct, and
    // that struct is what gets stored.
    if (!SaveBattlePassStruct) SaveBattlePassStruct.emplace();
    SaveBattlePassStruct->SaveCup(cupCount);
    Save::BattlePass.Save(*SaveBattlePassStruct);
}

void Save::_BattlePass::SaveBattlePassOpenItemIndex(int itemIndex) {
    if (!SaveBattlePassStruct) SaveBattlePassStruct.emplace();
    SaveBattlePassStruct->SaveOpenedIndexes(itemIndex);
    Save::BattlePass.Save(*SaveBattlePassStruct);
}

bool Save::PlayerStats::CheckOnlyTutorialDone() {
    // Loads the stats record anew on each call, so it reflects what is stored now.
    return Stats.Load().IsTutorialDone;
}

}  // namespace Tolvern::Saves
