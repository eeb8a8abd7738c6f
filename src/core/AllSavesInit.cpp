/*
 * Carries values between the save records and the scene's components. Awake loads the records and
 * applies them, then raises the saves-loaded event; Start launches Init, which subscribes the
 * statistics save, waits one frame and decides on the tutorial. The stats member holds the loaded
 * record from Awake until Init passes its mode table to the menu. Saving goes the other way:
 * SaveGamePlayerStats collects the current values from the components instead of reusing stats.
 */
#include "core/AllSavesInit.h"

#include <algorithm>
#include <functional>

#include "core/Game.h"
#include "core/GameController.h"
#include "core/GameSettings.h"
#include "core/MainMenu.h"
#include "core/Startup/LoadingScreen.h"
#include "characters/PlayerWinRank.h"
#include "economy/LootDB.h"
#include "economy/ShopItem.h"
#include "economy/wallets/WinCounter.h"
#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/tasks/Awaitables.h"
#include "engine/text/Format.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "saves/SettingsData.h"
#include "ui/GameModeField.h"
#include "ui/NameField.h"
#include "ui/RateAs.h"

namespace Tolvern {

using Saves::Save;

namespace {

// Runs one step; a failure is logged with the step's name and the caller's fallback runs.
void Guarded(const char* step, const std::function<void()>& body, const std::function<void()>& fallback = {}) {
    try {
        body();
        return;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AllSavesInit: ") + step + " failed, its defaults apply (" +
                                engine::Debug::ExceptionText(e) + ")");
    } catch (...) {
        engine::Debug::LogError(std::string("AllSavesInit: ") + step + " failed, its defaults apply");
    }
    // Without a fallback, whatever the step changed before it threw stays as it is.
    if (!fallback) return;
    try {
        fallback();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AllSavesInit: the defaults of ") + step + " failed too (" +
                                engine::Debug::ExceptionText(e) + ")");
    }
}

}  // namespace

void AllSavesInit::Awake() {
    engine::Debug::Log("AllSavesInit.Awake " + engine::Application::persistentDataPath());
    // Set before loading, so code that runs during the load can already reach this instance
    // through the handle.
    _ = this;
    LoadAllSaves();
}

void AllSavesInit::OnDestroy() {
    // The handler captures this and must not outlive the object. The token is empty if Init never
    // subscribed.
    if (_goToMenuToken) GameController::OnGoToMaintMenu.Remove(_goToMenuToken);
}

void AllSavesInit::LoadAllSaves() {
    engine::Debug::Log("所有数据加载");

    // Starts with defaults and is assigned only after Load returns, so a failed read needs no
    // fallback.
    Saves::SettingsData settings;
    Guarded("reading the settings", [&] {
        if (Save::Settings.IsSaveExist()) settings = Save::Settings.Load();
    });
    Guarded("applying the settings", [&] {
        if (_gameSettings) _gameSettings->Initialize(settings);
    }, [&] {
        // Reached when the loaded settings make Initialize throw; it is then run again with
        // default ones.
        if (_gameSettings) _gameSettings->Initialize(Saves::SettingsData());
    });

    bool statsSaved = false;
    Guarded("reading the player statistics", [&] {
        // Set before Load, so statsSaved tells that a record exists even when reading it fails.
        statsSaved = Save::Stats.IsSaveExist();
        stats = statsSaved ? Save::Stats.Load() : Saves::PlayerStatsData();
    }, [&] { stats = Saves::PlayerStatsData(); });
    Guarded("applying the player statistics", [&] {
        if (statsSaved && _nameField) _nameField->NameHasChanged();
        Game::SetLevelCount(stats.LevelCount);
        if (_levelController) {
            _levelController->SetLevelNumber(stats.Level);
            _levelController->SetLevelLoop(stats.LevelLoop);
            _levelController->SetTutorialDone(stats.IsTutorialDone);
            _levelController->SetHasWinLevels(stats.HasWinLevels);
        }
        if (_winCounter) _winCounter->SetWinsCount(stats.Wins);
        // Ranks start at 1, so a stored 0 is raised to 1.
        if (_playerWinRank) _playerWinRank->SetWinRank(std::max(1, stats.WinRank));
        if (_rateAs) _rateAs->SetRateDone(stats.HasRated);
    });

    Guarded("loading the loot", [&] {
        if (_lootDB) Save::LootDB::LoadStufItems(_lootDB->LootsSO);
    });
    Guarded("loading the loot-box times", [] { Save::LootboxTime::LoadLootboxTime(); },
            [] { Save::LootboxTime::SaveLootTime = Save::LootboxTime::InitDefaultLootTime(); });
    Guarded("loading the hero way", [] { Save::_BattlePass::LoadBattlePass(); },
            [] { Save::_BattlePass::SaveBattlePassStruct = Saves::SaveBattlePass(); });
    Guarded("choosing the default shop items", [] { ShopItem::InitDefault(); });
    Guarded("loading the shop", [] { Save::Shop::Load(); });

    // Raised while Awake is still running, so a listener has to be attached before then to hear
    // it.
    _savesLoaded.Invoke();
}

void AllSavesInit::Start() {
    Init().Forget();
}

engine::Task<void> AllSavesInit::Init() {
    Guarded("handing out the loot-box times", [] { Save::LootboxTime::LoadedEvent(); });
    Guarded("subscribing the statistics save", [&] {
        // Init is public; the token check keeps a second call from subscribing twice and saving
        // twice per return to the menu.
        if (!_goToMenuToken) _goToMenuToken = GameController::OnGoToMaintMenu.Add([this] { SaveGamePlayerStats(); });
    });
    Guarded("giving the mode window its modes", [&] {
        if (MainMenu* menu = MainMenu::Instance(); menu && menu->ModeField) menu->ModeField->SetGameModes(stats.GameModes);
    });
    bool firstRun = false;
    // Read before the wait, so statistics saved during that frame cannot change the decision. If
    // the check throws, firstRun stays false and no tutorial starts.
    Guarded("checking for saved statistics", [&] { firstRun = !Save::Stats.IsSaveExist(); });
    if (_loadTutorial && firstRun) LoadingScreen::Show();
    co_await engine::NextFrame();
    Guarded("choosing the tutorial", [&] {
        // With the switch off, the level loaded in Awake is overridden: a saved level 5 becomes
        // level 1 with the tutorial marked done.
        if (!_loadTutorial && _levelController) {
            _levelController->SetLevelNumber(1);
            _levelController->SetTutorialDone(true);
        }
        // The second value tells whether saved statistics exist; it is not the record's
        // IsTutorialDone.
        engine::Debug::Log(engine::Format("加载引导:{0};已完成状态:{1}", _loadTutorial, !firstRun));
        if (_loadTutorial && firstRun) {
            if (GameModeLoader* loader = GameModeLoader::Instance()) loader->EnableMode(0);
        }
    });
}

void AllSavesInit::SaveGamePlayerStats() {
    engine::Debug::Log("SaveGamePlayerStats");
    MainMenu* menu = MainMenu::Instance();
    // A copy, so moving it into the record below leaves the menu's own table intact.
    engine::Dictionary<GameMode, bool> modes =
        menu && menu->ModeField ? menu->ModeField->GameModes() : engine::Dictionary<GameMode, bool>();
    // The arguments are positional and must keep the constructor's order. An absent component
    // yields a neutral value: 0 for level and wins, 1 for loop and rank, false for the flags.
    Saves::PlayerStatsData data(
        _levelController ? _levelController->LevelNumber() : 0, Game::PlayedLevelsCounter,
        _winCounter ? _winCounter->WinsCount() : 0, _levelController ? _levelController->LevelLoop() : 1,
        _levelController && _levelController->IsTutorialDone(), _playerWinRank ? _playerWinRank->WinRank() : 1,
        _levelController && _levelController->HasWinLevels(), _rateAs && _rateAs->IsRateDone(), std::move(modes));
    Save::Stats.Save(data);
}

void AllSavesInit::ClearSaveFile() {
    Saves::PlayerPrefsExtension::DeleteAll();
    Save::ClearMost();
    // Static, so there may be no live instance; the saves are cleared even then and only the loot
    // reset is skipped.
    if (AllSavesInit* self = _.Get(); self && self->_lootDB) self->_lootDB->ResetData();
    // Raised last, so listeners find the saves already cleared.
    if (OnClearSaveFile.HasListeners()) OnClearSaveFile.Raise();
}

void AllSavesInit::ResetLootSOSave() {
    if (_lootDB) _lootDB->ResetData();
}

void AllSavesInit::AddTEst() {
    Save::_BattlePass::SaveBattlePassOpenItemIndex(3);
}

}  // namespace Tolvern
