#pragma once
// The save facade: one save object per record, made together when the game starts (Register
// adds the start-up) and freed by the engine's reset, reached as Save::Settings,
// Save::Shop::Money and so on. Key material comes from
// SaveCipherConfig, never from here.
#include <optional>
#include <string>
#include <vector>

#include "economy/CharacterSkinID.h"
#include "engine/core/GameState.h"
#include "engine/codec/Crypto.h"
#include "engine/collections/Dictionary.h"
#include "engine/events/Event.h"
#include "saves/ISaveObject.h"
#include "saves/SaveSlot.h"
#include "saves/LootItem.h"
#include "saves/LootSavingController.h"
#include "saves/PlayerStatsData.h"
#include "saves/SaveBattlePass.h"
#include "saves/SettingsData.h"
#include "weapons/WeaponType.h"

namespace Tolvern {
class IPersonalLootboxTimer;
class LootSO;
}  // namespace Tolvern

namespace Tolvern::Saves {

// A new AES-CBC/PKCS#7 cipher over the configured key and IV.
struct SaveAes {
    engine::Bytes Key;
    engine::Bytes IV;
    engine::Bytes Encrypt(const engine::Bytes& plain) const {
        return engine::Aes::EncryptCbc(plain, Key, IV);
    }
    engine::Bytes Decrypt(const engine::Bytes& cipher) const {
        return engine::Aes::DecryptCbc(cipher, Key, IV);
    }
};

class Save {
public:
    using SlotArray = std::optional<std::vector<LootSavingController::SaveLittleLootbox>>;
    static SaveSlot<std::optional<std::vector<LootItem>>> Loot;
    static SaveSlot<SlotArray> LootTime;
    static SaveSlot<SaveBattlePass> BattlePass;
    static SaveSlot<PlayerStatsData> Stats;
    static SaveSlot<SettingsData> Settings;
    static SaveSlot<WeaponType> PlayerGun;

    // The stream cipher key of the older save files (8 bytes) and the AES key and IV.
    static const engine::Bytes& vector();
    static const engine::Bytes& aesKey();
    static const engine::Bytes& aesIV();

    // Registers the start-up that makes the save objects and the reset that unbinds them (from
    // the game's set-up).
    static void Register();

    // Clears the records, the shop records and the box-slot counter, then logs "Save.ClearMost".
    static void ClearMost();
    static SaveAes GetAes();

    class Shop {
    public:
        static SaveSlot<int> Money;
        static SaveSlot<int> Gems;
        static SaveSlot<std::string> LootboxDailyReward;
        static SaveSlot<std::vector<int>> Purchases;
        static SaveSlot<engine::Dictionary<int, int>> Rewards;
        // The skin choice in its three forms, each wrapping the one before; game code uses Skin.
        static SaveSlot<CharacterSkinID> SkinV1;
        static SaveSlot<CharacterSkinID> SkinV2;
        static SaveSlot<CharacterSkinID> Skin;

        struct ShopSaveData {
            int Money = 0;
            int Gems = 0;
            std::string LootboxDailyReward;
            engine::Dictionary<int, int> RewardsWatched;
            ::Tolvern::CharacterSkinID CharacterSkinID;
            std::vector<int> ShopPurchases;
            // Loads Money, Gems, LootboxDailyReward, Rewards, Skin and Purchases in that order.
            ShopSaveData();
        };

        // The shop data of the last Load; empty before it.
        static std::optional<ShopSaveData> Loaded;

        // Reads the shop data, unlocks the purchases and resolves the skin choice to its items.
        // A skin id that names no item of its kind falls back to that kind's default item.
        static void Load();
        // Opens the loot of an earlier version's purchase, found by its old item id in the loot
        // catalogue's old-id table; an unknown id is only logged.
        static void UnlockPurchase(int oldItemID);
        static void Clear();
    };

    class LootboxTime {
    public:
        // One entry per slot; empty before LoadLootboxTime.
        static inline SlotArray SaveLootTime;
        static inline engine::StaticEvent<const std::vector<LootSavingController::SaveLittleLootbox>&>
            OnSaveLootTimeLoaded;

        // The stored array, or 3 default entries (not saved) when there is none.
        static void LoadLootboxTime();
        static std::vector<LootSavingController::SaveLittleLootbox> InitDefaultLootTime();
        static void LoadedEvent();
        // Copies one slot's timer into its entry and saves the whole array. An index past the
        // end pads the array with empty entries first; a negative one is refused with a log.
        static void SaveLootBox(IPersonalLootboxTimer& personalLootboxTimer, int boxIndex);
    };

    class _BattlePass {
    public:
        static inline std::optional<SaveBattlePass> SaveBattlePassStruct;
        static inline engine::StaticEvent<const SaveBattlePass&> OnBattlePassLoaded;

        static void LoadBattlePass();
        static void SaveBatllePassCups(int cupCount);
        static void SaveBattlePassOpenItemIndex(int itemIndex);
    };

    // The older loot progress record against the loot database: one entry per loot, matched by
    // position. Every operation takes all loots of the database in database order.
    class LootDB {
    public:
        using Loots = std::vector<LootSO*>;

        static void SaveLoot(const Loots& loots);
        // The loots that are not guns or skins, from the record (entry i for loot i).
        static void LoadStufItems(const Loots& loots);
        // Every loot from the record, the first time the loot database document is made.
        static void LoadLoot(const Loots& loots);
        static void TryLoadOldDBAndSaveAsNew(const Loots& loots, std::vector<LootItem>& loaded);
        static void LoadLootWithFindLootSystemByLootName(const Loots& loots, std::vector<LootItem>& loaded);
        static void LoadLootAs(const Loots& loots, const std::vector<LootItem>& loaded);
        static void LoadLootAs_JustStuffItems(const Loots& loots, const std::vector<LootItem>& loaded);
    };

    class PlayerStats {
    public:
        static bool CheckOnlyTutorialDone();
    };
};

}  // namespace Tolvern::Saves
