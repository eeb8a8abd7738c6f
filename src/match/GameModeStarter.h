#pragma once
#include <string>
#include <vector>
// The mode starters of the main scene, one object per GameMode; activating one starts its
// match, deactivating it runs its end step. The base carries what every offline starter needs:
// the paint, roster, level and analytics-timer references, the lobby and fly-over switches, the
// player-only test start and the report of the application going to the background.
#include "core/Colors/ColorHolder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "match/GameMode.h"

namespace Tolvern {

class AnalitycTimer;
class CharactersController;
class Level;
class LevelController;
class PaintManager;

class GameModeStarter : public engine::Behaviour {
public:
    // --- scene values
    PaintManager* _paint = nullptr;  // switched on for play; its territory counter counts the shares
    CharactersController* _charactersController = nullptr;
    LevelController* _levelController = nullptr;
    AnalitycTimer* _analitycTimer = nullptr;
    bool _testPlayerOnly = false;  // start with the player alone
    bool _showLobby = true;
    bool _flyCam = true;

    // Set when the match starts (from Game::LastMode's point of view); the tutorial sets none.
    virtual bool SetsLastMode() const { return true; }
    virtual GameMode Mode() const = 0;
    // Teams whose colours are permuted for the match.
    virtual int TeamsOnMap() const = 0;
    // Royal battle paints in colours, the team modes in team masks.
    virtual bool RgbPaint() const { return false; }

    // The level in play (absent before the load and once it is gone).
    static Level* CurrentLevel();
    // Level and UI cameras and the level canvas on, then the paint.
    void EnableCameraCanvasPainting();
    // The player alone at the level's first spawn point, registered as a character.
    void AddOnlyPlayer();

    // The report of the game going to the background and back, while a level is in play.
    void OnApplicationPause(bool paused) override;

    // True from the enable until play has begun (or the start was given up).
    bool IsStarting() const { return _isStarting; }

protected:
    // The class name, for the starter's own log lines.
    virtual const char* StarterName() const { return "GameModeStarter"; }
    // The start cannot go on (no level, no roster, a level lacking its parts): every routine of
    // this start stops at its next step, the level goes and the menu comes back.
    void AbandonStart();
    // A stale start of a starter that has been switched on again leaves everything to the new one.
    void GiveUpUnlessRestarted(int run);
    bool IsCurrentRun(int run) const { return run == _run; }
    // A new start (the starter switched on): starts still under way become stale. Returns the
    // run the new start goes by.
    int BeginStart() {
        _isStarting = true;
        return ++_run;
    }
    // The starter switched off: every start under way becomes stale.
    void EndStarts() {
        ++_run;
        _isStarting = false;
    }
    // Whether there is a level controller and a first level to load; else an error line and the
    // start is abandoned.
    bool HasFirstLevel(const std::vector<std::string>& levelNames);
    // Loads the first of `levelNames` for the start `run`. False when that start cannot go on:
    // no level controller or no level (an error line), a failed load, or the starter switched
    // off meanwhile (the start is then given up) or switched on again (the new start carries on).
    // Await it into a local, never inside an `if`: g++ 12 then resumes a wild handle.
    engine::Task<bool> LoadFirstLevel(int run, const std::vector<std::string>& levelNames);

    // Counts enables and disables, so a start resumed after the starter was switched off (or
    // switched on again) knows it is stale.
    int _run = 0;
    bool _isStarting = false;

    // Modes without a start sequence of their own: the last mode, the colours, the target
    // provider, the paint materials and the level camera and canvas.
    void OnEnable() override;
};

}  // namespace Tolvern
