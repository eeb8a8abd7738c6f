/*
 * Runs the tutorial as a chain of stages: move, kill an enemy, swim, fill a turret, fill the
 * tower. Update ends the move and swim stages by the player's x position, BotKilled ends the fight
 * and turret stages, and FillTowerDone closes the chain and reports the level's end. Each stage's
 * end hides its own hints, shows the next ones and reports both steps to analytics and the stage
 * events. Update also eases the global time scale in and out of slow motion.
 */
#include "match/TutorialController.h"

#include <algorithm>

#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "characters/Player/Swimmer.h"
#include "core/Async/Async.h"
#include "core/Bootstrap.h"
#include "core/Game.h"
#include "core/Tween/TTween.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/LevelEndHandler.h"
#include "match/SwimWall.h"
#include "platform/AnalitycTimer.h"
#include "platform/ITolvernAnalytics.h"
#include "ui/tutorial_level/Hint.h"

namespace Tolvern {

void TutorialController::Awake() {
    // A timer set beforehand wins; the bootstrap's is only a fallback, and having neither is
    // allowed.
    if (!_analitycTimer)
        if (Bootstrap* b = Bootstrap::Instance()) _analitycTimer = b->AnalitycTimer;
}

void TutorialController::OnDestroy() {
    // The time scale is global and would outlive this object, so it is put back to 1 if this
    // controller was the one moving it.
    if (_drivesTimeScale) engine::Time::SetTimeScale(1);
}

void TutorialController::StartTutorial() {
    _run = true;
    _botKilled = 0;
    _idleTime = 0;
    _moveHintEnable = false;
    SetBridgeHeight(kBridgeDownY);
    if (_swimWall) _swimWall->EnableSwim(false);
    StepStarted(1, "move_player");
    MoveHint(true);
}

void TutorialController::Update() {
    if (_run) {
        if (!_moveHintEnable) {
            // Counts from the start of the stage, not from the player's last movement. The flag
            // makes the hint appear once.
            _idleTime = std::min(_idleTime + engine::Time::deltaTime(), kMoveHintDelay);
            if (_idleTime >= kMoveHintDelay) {
                _moveHintEnable = true;
                EnableHint(_moveHint, true);
            }
        }
        // The course runs towards negative x, so "smaller than" means the player has passed the
        // mark.
        if (_player && _player->transform()->position().x < kRunDoneX) {
            RunDone();
            EnableHint(_moveHint, false);
        }
    }
    // Passing the mark is not enough: the player must also have stopped swimming. A player without
    // a swimmer counts as out.
    if (_swim && _player && _player->transform()->position().x < kSwimDoneX) {
        Swimmer* swimmer = _player->Swimmer();
        if (!swimmer || !swimmer->IsSwim()) SwimDone();
    }
    // Slow motion follows real time, so it takes as long whatever the scale already is.
    const float scale = engine::Time::timeScale();
    const float step = kSlowRate * engine::Time::unscaledDeltaTime();
    if (_slowMotion) {
        // The exact comparison works because max lands on kSlowTimeScale itself, as min lands on 1
        // below.
        if (scale != kSlowTimeScale) {
            engine::Time::SetTimeScale(std::max(scale - step, kSlowTimeScale));
            _drivesTimeScale = true;
        }
    } else if (scale != 1) {
        // With slow motion off, any scale below 1 climbs back to 1, whoever set it, even from 0,
        // because the step uses unscaled time.
        engine::Time::SetTimeScale(std::min(scale + step, 1.f));
        _drivesTimeScale = true;
    }
    // At 1 the controller gives up its claim, so destroying it later does not overwrite a scale
    // set by someone else.
    if (engine::Time::timeScale() == 1) _drivesTimeScale = false;
}

void TutorialController::RunDone() {
    // Cleared first, which makes Update leave this stage for good after a single pass.
    _run = false;
    MoveHint(false);
    RotateHint(true);
    _fight = true;
    EnableHint(_fightHint, true);
    // Starts have odd numbers and ends even ones in a single sequence from 1 to 10, so a new stage
    // would shift all that follow.
    StepDone(2, "move_player");
    StepStarted(3, "kill_enemy");
    _onRunDone.Invoke();
}

// The first kill ends the fight; each later one counts as the turret stage's end. That coroutine
// is detached, so it has to check for itself that the controller still exists.
void TutorialController::BotKilled(ICharacter*) {
    if (_botKilled == 0) {
        _botKilled = 1;
        FightDone();
    } else {
        FillTurretDone().Forget();
    }
}

void TutorialController::FightDone() {
    ShowArrowOnPipe();
    RotateHint(false);
    SwimHint(true);
    MoveHint(true);
    EnableHint(_fightHint, false);
    EnableHint(_swimHint, true);
    _fight = false;
    _swim = true;
    // The wall was closed to swimming in StartTutorial and opens only now, which keeps the player
    // from skipping the fight.
    if (_swimWall) _swimWall->EnableSwim(true);
    StepDone(4, "kill_enemy");
    StepStarted(5, "swim");
}

void TutorialController::SwimDone() {
    SwimHint(false);
    MoveHint(false);
    RotateHint(true);
    EnableHint(_swimHint, false);
    HideArrow();
    _swim = false;
    EnableHint(_fillTurretHint, true);
    StepDone(6, "swim");
    StepStarted(7, "fill_turret");
}

engine::Task<> TutorialController::FillTurretDone() {
    engine::Handle<TutorialController> alive(this);
    RotateHint(false);
    EnableHint(_fillTurretHint, false);
    co_await LiftBridge();
    // The lift runs over many frames, and the controller may be gone when it returns.
    if (!alive.Get()) co_return;
    EnableHint(_fillTowerHint, true);
    if (_bridgeCollider) _bridgeCollider->enabled(false);
    StepDone(8, "fill_turret");
    StepStarted(9, "fill_tower");
}

engine::Task<> TutorialController::LiftBridge() {
    engine::Handle<TutorialController> alive(this);
    float t = 0;
    while (t < 1) {
        // Scaled time: the lift takes one second at scale 1 and longer in slow motion.
        t += engine::Time::deltaTime();
        // The last step may carry t past 1, for example to 1.01; the clamp keeps the bridge from
        // leaving its end height.
        SetBridgeHeight(kBridgeDownY +
                        kBridgeRise * std::clamp(TavrinTween::TTween::OutSine(std::clamp(t, 0.f, 1.f)), 0.f, 1.f));
        co_await Common::Async::WaitFrame();
        if (!alive.Get()) co_return;
    }
    co_await Common::Async::WaitFrame();
}

engine::Task<> TutorialController::FillTowerDone() {
    engine::Handle<TutorialController> alive(this);
    EnableHint(_fillTowerHint, false);
    StepDone(10, "fill_tower");
    // The step is reported at once, and the level's end follows half a second later.
    co_await Common::Async::WaitSeconds(0.5f, this);
    if (!alive.Get()) co_return;
    Bootstrap* bootstrap = Bootstrap::Instance();
    if (bootstrap && bootstrap->LevelEndHandler) bootstrap->LevelEndHandler->TutorialDone();
}

// The level is authored to these mixed coordinates: the bridge's world x and z are written as
// its local position.
void TutorialController::SetBridgeHeight(float y) {
    if (!_bridgeTransform) return;
    const engine::Vector3 world = _bridgeTransform->position();
    _bridgeTransform->SetLocalPosition({world.x, y, world.z});
}

void TutorialController::ShowArrow(engine::Vector3 position, engine::Vector3 euler, float scale) {
    if (!_arrowTransform) return;
    _arrowTransform->SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
    _arrowTransform->SetLocalScale({scale, scale, scale});
    // Shown last, so the arrow never appears at its former place.
    _arrowTransform->gameObject()->SetActive(true);
}

void TutorialController::ShowArrowOnPipe() { ShowArrow({10.417f, 4.52f, -4.32f}, {90, 90, 0}, 1.4f); }
void TutorialController::ShowArrowOnBot1() { ShowArrow({21.65f, 12.24f, -3.68f}, {0, 90, 0}, 1); }
void TutorialController::ShowArrowOnTurret() { ShowArrow({-15.07f, 12.92f, -4.32f}, {0, 90, 0}, 1); }
void TutorialController::ShowArrowOnTower() { ShowArrow({-53.3f, 13.63f, -4.13f}, {0, 90, 0}, 1); }

void TutorialController::HideArrow() {
    if (_arrowTransform) _arrowTransform->gameObject()->SetActive(false);
}

void TutorialController::StepStarted(int index, const std::string& name) {
    if (Game::Analytics) Game::Analytics->TutorialStepStarted(index, name);
    _onStageStarted.Invoke(name);
}

void TutorialController::StepDone(int index, const std::string& name) {
    // Whole seconds, cut and not rounded: 12.9 is sent as 12. Without a timer 0 is sent.
    const int seconds = _analitycTimer ? static_cast<int>(_analitycTimer->StageTime()) : 0;
    if (Game::Analytics) Game::Analytics->TutorialStepDone(index, name, seconds);
    // Listeners hear of the stage even when there are no analytics.
    _onStageDone.Invoke(name);
}

// Hints and input data are optional scene links; a null one is skipped, so the stages advance
// without them.
void TutorialController::EnableHint(Hint* hint, bool on) {
    if (hint) hint->Enable(on);
}
void TutorialController::MoveHint(bool on) {
    if (_playerInputData) _playerInputData->EnableMoveHint(on);
}
void TutorialController::RotateHint(bool on) {
    if (_playerInputData) _playerInputData->EnableRotateHint(on);
}
void TutorialController::SwimHint(bool on) {
    if (_playerInputData) _playerInputData->EnableSwimHint(on);
}

}  // namespace Tolvern
