// The reflective save handler's file reader on arbitrary file content: deciphering, the JSON of
// the slot array and the member-pair containers must fail with an exception, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/StorageSync.h"
#include "saves/LootSavingController.h"
#include "saves/SaveHandler.h"
#include "saves/Scrambler.h"

using Tolvern::Saves::LootSavingController;
using Tolvern::Saves::SaveHandler;

namespace {
struct Setup {
    Setup() {
        std::string dir = "/tmp/tolvern-fuzz-handler-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        setenv("TOLVERN_DATA_DIR", dir.c_str(), 1);
        engine::Debug::logEnabled = false;
        // Without disk syncs: thousands of inputs a second instead of sixty.
        engine::StorageSync::Set(false);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    SaveHandler handler;
    std::string input(reinterpret_cast<const char*>(data), size);
    // Half the runs feed the bytes as the file, half as the plain text inside a valid cipher,
    // so the JSON and pair readers are reached too.
    std::string content = (size > 0 && data[0] & 1) ? Tolvern::Saves::Scrambler::Encrypt(input.substr(1)) : input;
    std::string path = handler.FilePathArr<LootSavingController::SaveLittleLootbox>();
    engine::Directory::CreateDirectory(engine::Directory::GetParent(path));
    // Removed first: a file renamed over an existing one makes the file system flush it.
    engine::File::Delete(path);
    engine::File::WriteAllText(path, content);
    try {
        (void)handler.LoadToArray<LootSavingController::SaveLittleLootbox>();
    } catch (const std::exception&) {
    }
    LootSavingController::SaveLittleLootbox record;
    std::string pairs = handler.FileIn(LootSavingController::SaveLittleLootbox::TypeFullName,
                                       Tolvern::Saves::TypeNameOf<Tolvern::Saves::FieldContainer<
                                           LootSavingController::SaveLittleLootbox>>());
    engine::File::Delete(pairs);
    engine::File::WriteAllText(pairs, content);
    try {
        handler.LoadAllFields(record);
    } catch (const std::exception&) {
    }
    return 0;
}
