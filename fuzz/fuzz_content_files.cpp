// The readers of the content files the game ships in its data folder, which a modded or damaged
// install can replace (the shop's reader refuses with a ShopContentError, the others return
// nothing or leave the bad part out): the loot items and loots, the shop, the box kinds, the hero way, the gun
// templates, the sound bank and the consent settings. The first byte picks the file; the rest
// is its text, read beside the shipped versions of the others. A bad file is refused with a line
// and the reader falls back or leaves the bad part out; nothing may crash, throw past the reader
// or leave a value the game then uses out of range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "economy/LootCatalogue.h"
#include "economy/LootSO.h"
#include "economy/boxes/BoxContent.h"
#include "economy/shop/ShopContent.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"
#include "engine/time/Engine.h"
#include "platform/consent/UserConsentSettings.h"
#include "scenes/HeroWay.h"
#include "scenes/SoundBank.h"
#include "scenes/WeaponContent.h"

namespace {

struct Setup {
    std::string items, loots;
    std::unique_ptr<Tolvern::LootCatalogue> catalogue;
    std::filesystem::path folder;
    Setup() {
        engine::Debug::logEnabled = false;
        engine::Engine::Initialize();
        items = engine::Resources::ReadAllText(Tolvern::LootCatalogue::kItemsFile);
        loots = engine::Resources::ReadAllText(Tolvern::LootCatalogue::kLootsFile);
        std::string error;
        catalogue = Tolvern::LootCatalogue::Parse(items, loots, error);
        if (!catalogue) std::abort();  // the shipped files read
        // The consent settings are read from the data folder: a folder of their own.
        char pattern[] = "/tmp/tolvern-fuzz-content-XXXXXX";
        folder = std::filesystem::path(mkdtemp(pattern));
        std::filesystem::create_directories(folder / "platform");
        ::setenv("TOLVERN_DATA", folder.c_str(), 1);
    }
};

void Catalogue(const std::string& items, const std::string& loots) {
    std::string error;
    auto catalogue = Tolvern::LootCatalogue::Parse(items, loots, error);
    if (!catalogue) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    for (Tolvern::LootSO* loot : catalogue->DB().LootsSO)
        if (!loot) std::abort();
}

void Consent(const std::string& text) {
    const std::filesystem::path file = engine::Resources::DataFolder() / "platform" / "UserConsentSettings.json";
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::ofstream(file, std::ios::binary) << text;
    auto settings = UserConsentSettings::Load();
    if (settings) (void)settings->CMPDate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 8) {
        case 0:
            Catalogue(text, setup.loots);
            break;
        case 1:
            Catalogue(setup.items, text);
            break;
        case 2:
            // The reader's one promised failure is a ShopContentError; anything else escaping is a fault.
            try {
                Tolvern::ShopContent shop = Tolvern::ReadShopContent(
                    text, [&](const std::string& name) { return setup.catalogue->FindLoot(name); }, "fuzz");
                if (!std::isfinite(shop.referenceWidth)) std::abort();
            } catch (const Tolvern::ShopContentError&) {
            }
            break;
        case 3: {
            std::string error;
            auto boxes = Tolvern::BoxContent::Parse(text, *setup.catalogue, error);
            if (!boxes && error.empty()) std::abort();
            break;
        }
        case 4: {
            const auto read = Tolvern::Scenes::ReadHeroWayContent(text, "fuzz");
            if (!(read.widthPartRect >= 1 && read.widthPartRect <= 10000)) std::abort();
            break;
        }
        case 5:
            (void)Tolvern::Scenes::WeaponContent::ParseTemplates(text, "fuzz");
            break;
        case 6: {
            Tolvern::Scenes::SoundBank bank(text, "fuzz");
            (void)bank.Holder();
            break;
        }
        case 7:
            Consent(text);
            break;
    }
    engine::GameState::Clear();
    return 0;
}
