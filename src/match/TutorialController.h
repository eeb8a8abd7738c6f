#pragma once
// The tutorial's stage machine: move, kill an enemy, swim through the low passage, fill the
// turret (then the bridge rises), destroy the tower. Stages are checked against the tutorial
// level's world coordinates, its course running along x from above 50 towards negative x.
// Each stage start and end goes to analytics with the stage time.
#include <string>

#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

namespace Tolvern {

class AnalitycTimer;
class Hint;
class ICharacter;
class Player;
class PlayerInputData;
class SwimWall;

class TutorialController : public engine::Behaviour {
public:
    static constexpr float kRunDoneX = 50;
    static constexpr float kSwimDoneX = 7.85f;
    static constexpr float kBridgeDownY = -2.32f;
    static constexpr float kBridgeRise = 5.69f;  // up to 3.37
    static constexpr float kMoveHintDelay = 0.5f;
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kSlowRate = 2;  // time scale per real second

    // --- state
    bool _run = false;
    bool _fight = false;
    bool _swim = false;
    int _botKilled = 0;
    bool _slowMotion = false;
    bool _moveHintEnable = false;
    float _idleTime = 0;

    // --- scene values
    SwimWall* _swimWall = nullptr;
    engine::BoxCollider* _bridgeCollider = nullptr;
    engine::Transform* _bridgeTransform = nullptr;
    engine::Transform* _arrowTransform = nullptr;
    Hint* _moveHint = nullptr;
    Hint* _fightHint = nullptr;
    Hint* _swimHint = nullptr;
    Hint* _fillTurretHint = nullptr;
    Hint* _fillTowerHint = nullptr;
    Player* _player = nullptr;
    PlayerInputData* _playerInputData = nullptr;
    engine::SceneEvent<> _onRunDone;
    // Raised with the stage's name ("move_player", "kill_enemy", "swim", "fill_turret",
    // "fill_tower") as it starts and as it is done; the screen prompts follow them.
    engine::SceneEvent<std::string> _onStageStarted;
    engine::SceneEvent<std::string> _onStageDone;
    // Taken from the main scene's locator when created, unless the scene set one.
    AnalitycTimer* _analitycTimer = nullptr;

    void SetPlayer(Player* player) { _player = player; }
    void SetInput(PlayerInputData* input) { _playerInputData = input; }

    void StartTutorial();
    void BotKilled(ICharacter* bot);
    void TowerKilled() { FillTowerDone().Forget(); }
    engine::Task<> FillTowerDone();

    void ShowArrowOnPipe();
    void ShowArrowOnBot1();
    void ShowArrowOnTurret();
    void ShowArrowOnTower();
    void HideArrow();
    void EnableSlowMotion() { _slowMotion = true; }
    void DisableSlowMotion() { _slowMotion = false; }

    void Awake() override;
    void Update() override;
    // A level unloaded in slow motion leaves the game at normal speed.
    void OnDestroy() override;

private:
    bool _drivesTimeScale = false;
    void RunDone();
    void FightDone();
    void SwimDone();
    engine::Task<> FillTurretDone();
    engine::Task<> LiftBridge();
    void SetBridgeHeight(float y);
    void ShowArrow(engine::Vector3 position, engine::Vector3 euler, float scale);
    void StepStarted(int index, const std::string& name);
    void StepDone(int index, const std::string& name);
    void EnableHint(Hint* hint, bool on);
    void MoveHint(bool on);
    void RotateHint(bool on);
    void SwimHint(bool on);
};

}  // namespace Tolvern
