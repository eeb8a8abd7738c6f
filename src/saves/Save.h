#pragma once
// The save facade: one save object per record, created together the first time the program
// starts, reached as Save::Settings, Save::Shop::Money and so on. Key material comes from
// SaveCipherConfig, never from here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Crypto.h"
#include "engine/collections/Dictionary.h"
#include "saves/ISaveObject.h"
#include "saves/PlayerStatsData.h"
#include "saves/SettingsData.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Saves {

// A new AES-CBC/PKCS#7 cipher over the configured key and IV.
struct SaveAes {
    engine::Bytes Key;
    engine::Bytes IV;
    engine::Bytes Encrypt(const engine::Bytes& plain) const { return engine::Aes::EncryptCbc(plain, Key, IV); }
    engine::Bytes Decrypt(const engine::Bytes& cipher) const { return engine::Aes::DecryptCbc(cipher, Key, IV); }
};

class Save {
public:
    // Loot, slot-timer and hero-way records (Loot, LootTime, BattlePass) and the skin records
    // of Shop (SkinV1, SkinV2, Skin) join these handles with their record types; ClearMost and
    // Shop::Clear/Load mark where they take part.
    static ISaveObject<PlayerStatsData>& Stats;
    static ISaveObject<SettingsData>& Settings;
    static ISaveObject<WeaponType>& PlayerGun;

    // The stream cipher key of the older save files (8 bytes) and the AES key and IV.
    static const engine::Bytes& vector();
    static const engine::Bytes& aesKey();
    static const engine::Bytes& aesIV();

    // Clears the records, the shop records and the box-slot counter, then logs "Save.ClearMost".
    static void ClearMost();
    static SaveAes GetAes();

    class Shop {
    public:
        static ISaveObject<int>& Money;
        static ISaveObject<int>& Gems;
        static ISaveObject<std::string>& LootboxDailyReward;
        static ISaveObject<std::vector<int>>& Purchases;
        static ISaveObject<engine::Dictionary<int, int>>& Rewards;

        struct ShopSaveData {
            int Money = 0;
            int Gems = 0;
            std::string LootboxDailyReward;
            engine::Dictionary<int, int> RewardsWatched;
            std::vector<int> ShopPurchases;
            // Loads Money, Gems, LootboxDailyReward, Rewards and Purchases in that order (the
            // skin choice goes between Rewards and Purchases).
            ShopSaveData();
        };

        // The shop data of the last Load; empty before it.
        static std::optional<ShopSaveData> Loaded;

        // Finds the loot with an old item id and opens it; false when the id is unknown. Set by
        // the loot catalogue.
        static inline std::function<bool(int oldItemID)> OpenLootWithOldID;

        static void Load();
        static void UnlockPurchase(int oldItemID);
        static void Clear();
    };

    class PlayerStats {
    public:
        static bool CheckOnlyTutorialDone();
    };
};

}  // namespace Tolvern::Saves
