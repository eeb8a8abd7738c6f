// Feeds arbitrary bytes as each older save file to its record's Load. A damaged file must end in
// a default (the file moved aside) and never crash, hang or throw.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/DailyRewardInFile.h"
#include "saves/GemsInFile.h"
#include "saves/PlayerStatsInFile.h"
#include "saves/PurchasesInFile.h"
#include "saves/RewardsInFile.h"
#include "saves/SaveSupport.h"
#include "saves/SettingsInFile.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/tolvern-fuzz-XXXXXX";
        std::filesystem::path root = mkdtemp(pattern);
        std::filesystem::path data = root / "a" / "b" / "c" / "data";
        std::filesystem::create_directories(data);
        setenv("TOLVERN_DATA_DIR", data.c_str(), 1);
        engine::Debug::SetConsoleOutput(false);
        engine::PlayerPrefs::Open(data);
        return data;
    }();
    return folder;
}

template <class Record>
void Feed(const char* name, const uint8_t* data, size_t size) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (entry.path().filename().string().rfind(name, 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
    engine::PlayerPrefs::DeleteKey(name);
    engine::File::WriteAllBytes(Tolvern::Saves::SaveSupport::OlderFilePath(name),
                                std::vector<uint8_t>(data, data + size));
    Record().Load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folder();
    if (size == 0) return 0;
    // The first byte picks the record; the rest is the file.
    const uint8_t* file = data + 1;
    size_t n = size - 1;
    switch (data[0] % 6) {
        case 0:
            Feed<Tolvern::Saves::PlayerStatsInFile>("saving", file, n);
            break;
        case 1:
            Feed<Tolvern::Saves::SettingsInFile>("SettingsSave", file, n);
            break;
        case 2:
            Feed<Tolvern::Saves::GemsInFile>("GemsSave", file, n);
            break;
        case 3:
            Feed<Tolvern::Saves::DailyRewardInFile>("DailyRewardSave", file, n);
            break;
        case 4:
            Feed<Tolvern::Saves::PurchasesInFile>("PurchasesSave", file, n);
            break;
        case 5:
            Feed<Tolvern::Saves::RewardsInFile>("RewardsSave", file, n);
            break;
    }
    return 0;
}
