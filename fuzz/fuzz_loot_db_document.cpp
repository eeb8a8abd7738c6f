// The loot database document readers on arbitrary input: the JSON text applied to a small
// database, and the legacy document file (XOR layer, GZip, text). Bad input must end in an
// exception or nothing, never a crash.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/GunSO.h"
#include "economy/LootDB.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "saves/CompressedStringInFile.h"
#include "saves/JsonContainerHandler.h"

using namespace Tolvern;

namespace {
struct Setup {
    GunSO gun;
    HeadShopItem head;
    BodyShopItem body;
    MultiplyLootSO gunLoot;
    LootSO headLoot, bodyLoot;
    LootDB db;

    Setup() {
        std::string dir = "/tmp/tolvern-fuzz-lootdb-" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        setenv("TOLVERN_DATA_DIR", dir.c_str(), 1);
        engine::Debug::logEnabled = false;
        gun._id = 3;
        head._id = 101;
        body._id = 201;
        gunLoot._loot = &gun;
        headLoot._loot = &head;
        bodyLoot._loot = &body;
        db.LootsSO = {&gunLoot, &headLoot, &bodyLoot};
        db.CollectById();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Saves::JsonContainerHandler::Parse(text).Sync(setup.db);
    } catch (const std::exception&) {
    }
    try {
        std::string inner =
            Saves::CompressedStringInFile::DecodeLegacy(std::vector<uint8_t>(data, data + size));
        Saves::JsonContainerHandler::Parse(inner).Sync(setup.db);
    } catch (const std::exception&) {
    }
    return 0;
}
