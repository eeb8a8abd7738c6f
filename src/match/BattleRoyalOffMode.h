#pragma once
// The offline royal battle: ten characters, each its own team and colour, in a level whose
// safe zone shrinks and whose boxes drop power tokens. No timer and no territory count; the
// eliminations end the match. Enabling the starter loads the level and starts the match,
// disabling it ends the game; a level lacking what the mode needs is given up with one error
// and the menu comes back.
#include <string>
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "match/GameModeStarter.h"

namespace Tolvern {

class AliveCounter;
class BRCharacters;
class CameraFollow;
class InputInit;
class KillInfoField;
class LevelPresenter;
class LevelSettings;
class PoisonCharacters;
class PoisonController;
class PrepareController;
class RbTokenContainer;
class RoyalBattleLevel;
class RoyalBattleLevelComponents;
class UIController;

class BattleRoyalOffMode : public GameModeStarter {
public:
    static constexpr const char* kLevelName = "royale_battle";

    // --- scene values
    UIController* _uIController = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    AliveCounter* _aliveCounter = nullptr;
    LevelPresenter* _levelPresenter = nullptr;
    PrepareController* _prepareController = nullptr;
    LevelSettings* _levelSettings = nullptr;
    InputInit* _playerInput = nullptr;
    KillInfoField* _killInfo = nullptr;
    engine::SceneEvent<> _onStarted;
    engine::SceneEvent<> _onEnded;
    std::vector<std::string> _levelNames;  // only the first is loaded
    PoisonCharacters* _poisonCharacters = nullptr;
    // The eliminations, whose end of the last match is cleared at each start.
    BRCharacters* _brCharacters = nullptr;

    // --- state
    // The loaded level's components, taken after the load.
    RoyalBattleLevelComponents* _levelComponents = nullptr;
    bool IsActive = false;
    // Boxes the player broke in this match (counted by the scene's box handlers); zeroed at
    // each start.
    int BoxesDestroyedByPlayer = 0;

    GameMode Mode() const override { return GameMode::RoyalBattle; }
    int TeamsOnMap() const override { return 10; }
    bool RgbPaint() const override { return true; }

    RbTokenContainer* TokenContainer() const;
    PoisonController* Poison() const;
    RoyalBattleLevel* BattleLevel() const;
    // A developer cheat: the zone shrinks twice as fast.
    void _CheatsIncZoneSpeed();


protected:
    const char* StarterName() const override { return "BattleRoyalOffMode"; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> EnableAsync(int run);
    engine::Task<> StartGame(int run);
    engine::Task<> OnPrepareDone(int run);
    void InitPaintables(Level* level);
    void EndGame();

};

}  // namespace Tolvern
