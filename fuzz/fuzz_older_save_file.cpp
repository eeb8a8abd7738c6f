// Feeds arbitrary bytes to every save record's Load through each place it reads: its older
// files (the binary layouts, the reflective handler's files) and its texts in the preferences
// store. A damaged source must end in the next source or a default (a file moved aside, a text
// kept aside) and never crash, hang or throw.
//
// The first byte picks the place (modulo the table below); with its top bit set the rest is
// enciphered as the older files are before it is written, so plain seeds reach the layouts.
// The store runs without disk syncs here: thousands of writes a second instead of sixty.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Stream.h"
#include "engine/storage/StorageSync.h"
#include "saves/BattlePassInFile.h"
#include "saves/DailyRewardInFile.h"
#include "saves/EncryptionStream.h"
#include "saves/GemsInFile.h"
#include "saves/LootInFile.h"
#include "saves/LootboxTimeInFile.h"
#include "saves/MoneyInFile.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/PlayerStatsInFile.h"
#include "saves/PurchasesInFile.h"
#include "saves/RewardsInFile.h"
#include "saves/SaveCipherConfig.h"
#include "saves/SaveHandler.h"
#include "saves/SaveSupport.h"
#include "saves/SettingsInFile.h"
#include "saves/SkinInFileV1.h"
#include "saves/SkinInFileV2.h"

namespace {

using namespace Tolvern::Saves;
using Ext = PlayerPrefsExtension;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/tolvern-fuzz-XXXXXX";
        std::filesystem::path root = mkdtemp(pattern);
        std::filesystem::path data = root / "a" / "b" / "c" / "data";
        std::filesystem::create_directories(data);
        setenv("TOLVERN_DATA_DIR", data.c_str(), 1);
        engine::Debug::SetConsoleOutput(false);
        engine::StorageSync::Set(false);
        engine::PlayerPrefs::Open(data);
        return data;
    }();
    return folder;
}

enum class Where { File, Key };

struct Place {
    Where where;
    std::string (*name)();  // the older file's path or the store's key
    void (*load)();
};

std::string Older(const std::string& name) {
    return SaveSupport::OlderFilePath(name);
}

void LoadSkinV2() {
    SkinInFileV2(std::make_shared<SkinInFileV1>()).Load();
}

const Place kPlaces[] = {
    // The records the first form of this target fed, in its order.
    {Where::File, [] { return Older(Ext::savingPath); }, [] { PlayerStatsInFile().Load(); }},
    {Where::File, [] { return Older(Ext::SettingsSavePath); }, [] { SettingsInFile().Load(); }},
    {Where::File, [] { return Older(Ext::GemsSavePath); }, [] { GemsInFile().Load(); }},
    {Where::File, [] { return Older(Ext::DailyRewardSavePath); }, [] { DailyRewardInFile().Load(); }},
    {Where::File, [] { return Older(Ext::PurchasesSavePath); }, [] { PurchasesInFile().Load(); }},
    {Where::File, [] { return Older(Ext::RewardsSavePath); }, [] { RewardsInFile().Load(); }},
    // The hero-way record: its first file, its versioned file, its stored text.
    {Where::File, [] { return Older(Ext::battlePassPath); }, [] { BattlePassInFile().Load(); }},
    {Where::File, [] { return Older(Ext::newBattlePassPath); }, [] { BattlePassInFile().Load(); }},
    {Where::Key, [] { return Ext::newBattlePassPath; }, [] { BattlePassInFile().Load(); }},
    // The loot-box slot timers: two older files, the handler's array file, the stored text.
    {Where::File, [] { return Older(Ext::savingLootTimePath); }, [] { LootboxTimeInFile().Load(); }},
    {Where::File, [] { return Older(Ext::newSavingLootTimePath); }, [] { LootboxTimeInFile().Load(); }},
    {Where::File, [] { return SaveHandler().FilePathArr<LootboxTimeInFile::Entry>(); },
     [] { LootboxTimeInFile().Load(); }},
    {Where::Key, [] { return Ext::newSavingLootTimePath; }, [] { LootboxTimeInFile().Load(); }},
    // The skin choice, first form (file and text) and second form (handler file and text).
    {Where::File, [] { return SkinInFileV1::skinPath(); }, [] { SkinInFileV1().Load(); }},
    {Where::Key, [] { return Ext::SkinSavePath; }, [] { SkinInFileV1().Load(); }},
    {Where::File, [] { return SaveHandler().FilePath<Tolvern::CharacterSkinID>(); }, LoadSkinV2},
    {Where::Key, [] { return Ext::SkinSaveV2Path; }, LoadSkinV2},
    // Coins.
    {Where::File, [] { return Older(Ext::MoneySavePath); }, [] { MoneyInFile().Load(); }},
    // The loot progress: the older binary without a count, the versioned one, both keys.
    {Where::File, [] { return Older(Ext::savingLootPath); }, [] { LootInFile().Load(); }},
    {Where::File, [] { return Older(Ext::newSavingLootPath); }, [] { LootInFile().Load(); }},
    {Where::Key, [] { return Ext::savingLootPath; }, [] { LootInFile().Load(); }},
    {Where::Key, [] { return Ext::newSavingLootPath; }, [] { LootInFile().Load(); }},
    // The other records' stored texts.
    {Where::Key, [] { return Ext::SettingsSavePath; }, [] { SettingsInFile().Load(); }},
    {Where::Key, [] { return Ext::PurchasesSavePath; }, [] { PurchasesInFile().Load(); }},
    {Where::Key, [] { return Ext::RewardsSavePath; }, [] { RewardsInFile().Load(); }},
};

// Everything a previous input left: files (moved-aside ones too) and store values.
void ClearAll() {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(engine::PlayerPrefs::kFileName, 0) == 0) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
    engine::PlayerPrefs::DeleteAll();
}

std::vector<uint8_t> Enciphered(std::vector<uint8_t> bytes) {
    engine::MemoryStream out;
    XorCipherStream cipher(out, SaveCipherConfig::XorKey());
    if (!bytes.empty()) cipher.Write(bytes.data(), 0, static_cast<int>(bytes.size()));
    return out.ToArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folder();
    if (size == 0) return 0;
    const Place& place = kPlaces[(data[0] & 0x7F) % std::size(kPlaces)];
    std::vector<uint8_t> content(data + 1, data + size);
    ClearAll();
    if (place.where == Where::Key) {
        engine::PlayerPrefs::SetString(place.name(), std::string(content.begin(), content.end()));
    } else {
        if (data[0] & 0x80) content = Enciphered(std::move(content));
        const std::string path = place.name();
        engine::Directory::CreateDirectory(engine::Directory::GetParent(path));
        engine::File::WriteAllBytes(path, content);
    }
    place.load();
    return 0;
}
