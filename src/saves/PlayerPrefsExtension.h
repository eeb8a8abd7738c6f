#pragma once
// The game's only door to the preferences store for its own records: typed get, set, has and
// delete, plus the table of record keys. While the cloud copy is in use, reads answer from the
// copy (falling back to the local store for a key the copy does not hold) and writes go to
// the copy and then the local store; otherwise only the local store is used.
#include <string>

namespace Tolvern::Saves {

class PlayerPrefsExtension {
public:
    static inline const std::string newBattlePassPath = "newBattlePass";
    static inline const std::string battlePassPath = "battlePass";
    static inline const std::string DailyRewardSavePath = "DailyRewardSave";
    static inline const std::string GemsSavePath = "GemsSave";
    static inline const std::string newSavingLootTimePath = "newSavingLootTime";
    static inline const std::string savingLootTimePath = "savingLootTime";
    static inline const std::string newSavingLootPath = "newSavingLoot";
    static inline const std::string savingLootPath = "savingLoot";
    static inline const std::string MoneySavePath = "MoneySave";
    static inline const std::string savingPath = "saving";
    static inline const std::string PurchasesSavePath = "PurchasesSave";
    static inline const std::string SettingsSavePath = "SettingsSave";
    static inline const std::string RewardsSavePath = "RewardsSave";
    static inline const std::string SkinSavePath = "SkinSave";
    static inline const std::string SkinSaveV2Path = "SkinSaveV2";
    static inline const std::string SkinSaveV3Path = "SkinSave";
    static inline const std::string WeaponInHandPath = "WeaponInHand";
    static inline const std::string LootDB_VPath = "LootDB_V";
    static inline const std::string WatchAdRewardKey = "Watch_Ad_Reward_";
    static inline const std::string BoxKey = "LargeBoxCount";

    // The channels that do not mirror: Test, Kov and IOS_Pemb_China.
    static bool IsTestOrKov();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace Tolvern::Saves
