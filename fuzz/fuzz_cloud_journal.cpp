// The cloud copy's journal of unsaved writes as the preferences store hands it back (a text a
// damaged store or an older build may have left). The controller reads it once, when a write or
// a delete is first noted: an unreadable journal is dropped with a warning, never thrown, and
// what it keeps is written back as a document that reads again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageSync.h"
#include "engine/time/Engine.h"
#include "saves/RemoteDataController.h"

using Tolvern::Saves::RemoteDataController;

namespace {
struct Setup {
    Setup() {
        char pattern[] = "/tmp/tolvern-fuzz-journal-XXXXXX";
        std::filesystem::path data = std::filesystem::path(mkdtemp(pattern)) / "a" / "b" / "c" / "data";
        std::filesystem::create_directories(data);
        setenv("TOLVERN_DATA_DIR", data.c_str(), 1);
        engine::Debug::SetConsoleOutput(false);
        engine::Engine::Initialize();
        // Without disk syncs: thousands of inputs a second instead of sixty.
        engine::StorageSync::Set(false);
        engine::PlayerPrefs::Open(data);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    engine::PlayerPrefs::SetString(RemoteDataController::kPendingKey,
                                   std::string(reinterpret_cast<const char*>(data), size));
    auto* go = engine::GameObject::Create("Cloud");
    go->AddComponent<RemoteDataController>();
    RemoteDataController::ResetForTests();
    RemoteDataController::NoteDeleteAll();
    const std::string kept = engine::PlayerPrefs::GetString(RemoteDataController::kPendingKey, "");
    if (!kept.empty()) {
        nlohmann::json doc = nlohmann::json::parse(kept);  // an escaping throw fails the run
        if (!doc.at("DeleteAll").is_boolean() || !doc.at("Keys").is_array()) std::abort();
    }
    engine::Object::DestroyImmediate(go);
    RemoteDataController::ResetForTests();
    return 0;
}
