// The values the game reads back from its preferences store, which a restored, edited or cloud
// copy can hold in any form: the player statistics text ("saving"), the daily claim stamp
// ("DailyRewardSave"), the watch-ad day stamp ("LastSaveTime"), and the integer keys read at
// start (coins, gems, the weapon in hand, the box and cup counters) in any type and range. The
// first byte picks the family; the rest is the text, or for the integer keys a list of
// (key, type, 4 value bytes) records. Each reader must answer a value the game can use (a
// balance within its bounds, a weapon that exists, a claim gate that opens at a sane time),
// never crash or throw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Game.h"
#include "economy/shop/BuySystem.h"
#include "economy/shop/DailyRewards.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageSync.h"
#include "engine/text/DateTime.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "saves/GameTime.h"
#include "saves/PlayerStatsInFile.h"
#include "saves/Save.h"

namespace {

using Tolvern::Saves::GameTime;

struct Setup {
    Setup() {
        char pattern[] = "/tmp/tolvern-fuzz-stored-XXXXXX";
        const std::filesystem::path data = mkdtemp(pattern);
        setenv("TOLVERN_DATA_DIR", data.c_str(), 1);
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::logEnabled = false;
        engine::StorageSync::Set(false);  // thousands of writes a second instead of sixty
        engine::Engine::Initialize();
        Tolvern::Game::Register();
        engine::GameState::Start();
        engine::PlayerPrefs::Open(data);
    }
};

const engine::DateTime kNow(2026, 3, 10, 12, 0, 0);

void Statistics(const std::string& text) {
    engine::PlayerPrefs::SetString("saving", text);
    (void)Tolvern::Saves::PlayerStatsInFile().Load();
}

void DailyClaim(const std::string& text) {
    engine::PlayerPrefs::SetString("DailyRewardSave", text);
    GameTime::IsConnectedToInternet = true;
    GameTime::ActualTime = kNow;
    Tolvern::DailyTimerBuySystem daily;
    const bool open = daily.IsCanBuy(0);
    const int left = daily.SecondsToNextClaim();
    // Open exactly when nothing is left to wait; never more than one day to wait.
    if (left < 0 || left > 24 * 3600 || open != (left == 0)) std::abort();
    daily.Buy(0);
    if (open && daily.IsCanBuy(0)) std::abort();  // a claim closes the gate
}

void WatchAdDay(const std::string& text) {
    // The text up to a NUL is the day stamp; after it, the latest day kept.
    const size_t cut = text.find('\0');
    engine::PlayerPrefs::SetString(Tolvern::WatchAdUpgrade::LastSaveTimeKey, text.substr(0, cut));
    if (cut != std::string::npos)
        engine::PlayerPrefs::SetString(Tolvern::WatchAdUpgrade::LatestDayKey, text.substr(cut + 1));
    auto* button = engine::GameObject::Create("WatchAd")->AddComponent<Tolvern::WatchAdUpgrade>();
    button->UpdateState(kNow);
    // Whatever was stored, the day stamp is today's afterwards (or was today's already).
    const std::string day = engine::PlayerPrefs::GetString(Tolvern::WatchAdUpgrade::LastSaveTimeKey);
    if (day != "2026_69" && day != text.substr(0, cut)) std::abort();
}

const char* const kIntegerKeys[] = {"MoneySave",      "GemsSave",           "WeaponInHand",
                                    "TutorialNumber", "addLootBoxCount",    "CupsToAddAfterMatch",
                                    "CupIntoToRender", "LargeLootboxOpennedCount"};

void IntegerKeys(const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 6 <= size; i += 6) {
        const char* key = kIntegerKeys[data[i] % std::size(kIntegerKeys)];
        int32_t value;
        std::memcpy(&value, data + i + 2, 4);
        switch (data[i + 1] % 3) {
            case 0:
                engine::PlayerPrefs::SetInt(key, value);
                break;
            case 1:
                engine::PlayerPrefs::SetFloat(key, static_cast<float>(value) / 7.0f);
                break;
            case 2:
                engine::PlayerPrefs::SetString(key, std::to_string(value));
                break;
        }
    }
    auto* coins = engine::GameObject::Create("Wallet")->AddComponent<Tolvern::Wallet>();
    auto* gems = engine::GameObject::Create("Gems")->AddComponent<Tolvern::WalletGems>();
    engine::FrameLoop::Step(1.0 / 60.0);
    for (Tolvern::CurrencyContainer* wallet : {static_cast<Tolvern::CurrencyContainer*>(coins),
                                               static_cast<Tolvern::CurrencyContainer*>(gems)}) {
        if (wallet->MoneyAmount() < 0 || wallet->MoneyAmount() > Tolvern::CurrencyContainer::kMaxBalance) std::abort();
        wallet->AddMoney(600);
        if (wallet->MoneyAmount() < 600 && wallet->MoneyAmount() != Tolvern::CurrencyContainer::kMaxBalance)
            std::abort();
    }
    const int weapon = static_cast<int>(Tolvern::Saves::Save::PlayerGun.Load());
    if (weapon < 0 || weapon > 12) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    engine::Engine::Reset();
    engine::StorageSync::Set(false);  // the reset turns the syncs back on
    engine::PlayerPrefs::DeleteAll();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0:
            Statistics(text);
            break;
        case 1:
            DailyClaim(text);
            break;
        case 2:
            WatchAdDay(text);
            break;
        case 3:
            IntegerKeys(data + 1, size - 1);
            break;
    }
    return 0;
}
