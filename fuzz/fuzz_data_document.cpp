// The readers of the JSON documents the game ships in its data folder, which a modded or damaged
// install can replace: the difficulty values, the colour palette, the flag table, the bot name
// list, the physics layers and the gun assets. The first byte picks the reader; the rest is the
// document. A bad document is logged and the reader falls back; nothing may crash, escape or
// leave a table the game then indexes out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "core/GameSettings.h"
#include "core/RandomNameAndCountry/RandomNameAndCountryPicker.h"
#include "economy/GunSOAssets.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"

namespace {

struct Setup {
    std::filesystem::path file;
    Tolvern::GameSettings* settings = nullptr;
    Setup() {
        engine::Debug::logEnabled = false;
        engine::Engine::Initialize();
        char pattern[] = "/tmp/tolvern-fuzz-data-XXXXXX";
        file = std::filesystem::path(mkdtemp(pattern)) / "document.json";
        settings = engine::GameObject::Create("Settings")->AddComponent<Tolvern::GameSettings>();
    }
};

void Palette(const std::string& path) {
    Tolvern::ColorHolder::Load(path);
    if (Tolvern::ColorHolder::TeamColors().size() < static_cast<size_t>(Tolvern::ColorHolder::MaxTeams)) std::abort();
    (void)Tolvern::ColorHolder::DefaultWaterColor();
    (void)Tolvern::ColorHolder::RandWaterColor();
    Tolvern::ColorHolder::RanndomizeColors(Tolvern::ColorHolder::MaxTeams);
    for (int t = 0; t < Tolvern::ColorHolder::MaxTeams; ++t) (void)Tolvern::ColorHolder::RandomizedTeam(t);
}

void Flags(const std::string& path) {
    Tolvern::FlagHolder* table = Tolvern::FlagHolder::Load(path);
    for (const std::string& code : Tolvern::FlagHolder::NamesList) (void)Tolvern::FlagHolder::GetFlagSprite(code);
    (void)Tolvern::FlagHolder::GetFlagSprite("zz");
    for (const engine::Sprite* sprite : table->Sprites())
        if (!sprite) std::abort();
}

void Layers(const std::string& text) {
    engine::LayerTable table;
    table.LoadJson(text, "fuzz");
    for (int a = 0; a < engine::LayerTable::kLayerCount; ++a) {
        const std::string& name = table.LayerToName(a);
        if (!name.empty() && table.NameToLayer(name) != a) std::abort();  // one layer per name
        for (int b = 0; b < engine::LayerTable::kLayerCount; ++b)
            if (table.GetIgnoreLayerCollision(a, b) != table.GetIgnoreLayerCollision(b, a)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string path = setup.file.string();
    // A new file each time: a file cut short and closed makes the file system flush it.
    std::error_code ec;
    std::filesystem::remove(setup.file, ec);
    std::ofstream(setup.file, std::ios::binary) << text;
    switch (data[0] % 6) {
        case 0:
            setup.settings->ReadEditorValues(path);
            break;
        case 1:
            Palette(path);
            break;
        case 2:
            Flags(path);
            break;
        case 3:
            (void)RandomNameAndCountry::Scripts::RandomNameAndCountryPicker::ReadNames(path);
            break;
        case 4:
            Layers(text);
            break;
        case 5:
            for (const auto& gun : Tolvern::GunSOAssets::Parse(text, "fuzz"))
                if (!gun) std::abort();
            break;
    }
    // The palettes and flag tables each load keeps go with the game-wide state.
    engine::GameState::Clear();
    return 0;
}
