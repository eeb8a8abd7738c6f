#pragma once
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"
#include "saves/PlayerStatsData.h"

namespace Tolvern {

class GameController;
class GameSettings;
class LevelController;
class LootDB;
class NameField;
class PlayerWinRank;
class RateAs;
class SoundHolder;
class WinCounter;

// Loads every save when the main scene is created and applies it, saves the player statistics
// on the way back to the menu, and clears all saves for the developer menu.
//
// Each load and apply step stands on its own: a record that cannot be read is logged, its
// defaults apply and the later steps still run, so one damaged record never leaves the rest of
// the saves unapplied or the menu without its saves-loaded event.
class AllSavesInit : public engine::Behaviour {
public:
    bool _loadTutorial = false;
    bool _clearAllSaves = false;
    bool IsClearAllSaves() const { return _clearAllSaves; }

    GameSettings* _gameSettings = nullptr;
    LevelController* _levelController = nullptr;
    NameField* _nameField = nullptr;
    WinCounter* _winCounter = nullptr;
    PlayerWinRank* _playerWinRank = nullptr;
    RateAs* _rateAs = nullptr;
    LootDB* _lootDB = nullptr;
    SoundHolder* _sounds = nullptr;             // not read
    GameController* _gameController = nullptr;  // not read

    engine::SceneEvent<> _savesLoaded;
    Saves::PlayerStatsData stats;

    static inline engine::Handle<AllSavesInit> _;
    static inline engine::StaticEvent<> OnClearSaveFile;

    void SaveGamePlayerStats();
    static void ClearSaveFile();
    // Handlers no code calls.
    void ResetLootSOSave();
    void AddTEst();

    engine::Task<void> Init();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadAllSaves();
    engine::EventToken _goToMenuToken{};
};

}  // namespace Tolvern
