/*
 * Loads a level scene beside those already open, activates it and later takes it out again, with
 * the level in play held in a static slot. LoadLevelAsync awaits LoadLevel for the scene and turns
 * to FailLoad when it gets null. Unload lets the level deactivate, drops its scene and then clears
 * the registries. A successful load keeps the scene instance that the later unload needs, so one
 * level should be gone before the next is loaded.
 */
#include "match/LevelController.h"

#include <memory>

#include "characters/TargetProvider.h"
#include "core/Async/Async.h"
#include "core/Game.h"
#include "core/Startup/LoadingScreen.h"
#include "engine/core/Exceptions.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "match/GameModeLoader.h"
#include "match/IComponentsCache.h"
#include "match/Level.h"
#include "match/Targets.h"
#include "paint/PaintCalculate.h"
#include "platform/ITolvernAnalytics.h"
#include "ui/SoundHolder.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

// Only the static slots go back; level number, loop and tutorial flag belong to the instance and
// stay.
void LevelController::ResetStatics() {
    _currentLevel = nullptr;
    _currentPlayerTeam = Team::Team1;
}

engine::Task<> LevelController::LoadLevelAsync(std::string address) {
    // Counted before the outcome is known, so failed loads count as well.
    ++Game::PlayedLevelsCounter;
    OnBeforeLoadLevel.Raise();
    // This only logs: the load goes on, and a success puts the new level in the slot.
    if (CurrentLevel()) engine::Debug::LogError("Still Unloads Old Level");
    engine::Debug::Log("<color=red><b>Start Level Load...</b></color>");
    engine::Debug::Log("<color=red>加载关卡</color>");
    Level* level = co_await LoadLevel(address);
    if (!level) {
        FailLoad(address);
        co_return;
    }
    // The slot is filled before activation, so code that runs during ActivateLevel can already
    // read CurrentLevel.
    SetCurrentLevel(level);
    engine::Debug::Log("<color=red>加载成功</color>");
    co_await level->ActivateLevel();
    engine::Debug::Log("<color=red>激活加载关卡</color>");
    // Set before the two events below, so their listeners read Team1 whatever team the last match
    // left.
    _currentPlayerTeam = Team::Team1;
    _onLevelActivated.Invoke();
    OnLevelLoaded.Raise();
    if (ITargetProvider* provider = TargetProvider::Current()) provider->SetPlayerTeam(_currentPlayerTeam);
    FirstLevelHack(Game::PlayedLevelsCounter, _currentPlayerTeam);
}

// The level of the scene just loaded, or null when the scene failed or holds no level (its
// document was refused before any object was made). Level::Current alone would hand back the
// previous level after a failure.
engine::Task<Level*> LevelController::LoadLevel(std::string address) {
    auto op = engine::Addressables::LoadSceneAsync(address, engine::LoadSceneMode::Additive, true, 100);
    LoadingScreen::Show();
    // The text is set before the first wait, so the screen has a line at once. Percent is a
    // fraction: 0.25 is passed on as 25.
    while (!op->IsDone()) {
        LoadingScreen::UpdateInfo("Load Level...", op->GetDownloadStatus().Percent * 100);
        co_await Common::Async::WaitFrame();
    }
    // Both failure returns leave the loading screen up; hiding it is left to FailLoad.
    if (op->Status() != engine::AsyncOperationStatus::Succeeded) {
        engine::Debug::LogError("场景" + address + "加载失败");
        co_return nullptr;
    }
    Level* level = Level::Current();
    engine::Scene scene = op->Result().scene();
    if (!level || level->gameObject()->scene() != scene) {
        engine::Debug::LogError("场景" + address + "加载失败");
        engine::Debug::LogError("Level \"" + address + "\": the scene holds no level");
        // The empty scene goes again, so a refused level leaves nothing behind.
        engine::Addressables::UnloadSceneAsync(op->Result());
        co_return nullptr;
    }
    engine::Debug::Log("场景" + address + "加载成功");
    // Kept for UnloadCurrentScene, which can only unload a scene through this instance.
    _currentSceneInstance = op->Result();
    _hasSceneInstance = true;
    LoadingScreen::Hide();
    co_return level;
}

void LevelController::FailLoad(const std::string& address) {
    (void)address;
    // The slot is emptied first, so whatever ending the mode sets off already finds no level.
    SetCurrentLevel(nullptr);
    LoadingScreen::Hide();
    if (GameModeLoader* modes = GameModeLoader::Instance()) modes->DisableCurrentMode();
}

void LevelController::UnloadLevel() {
    // Nobody awaits this task, so the exception for a missing level ends up in the log and not
    // with the caller.
    Unload().Forget();
}

engine::Task<> LevelController::Unload() {
    engine::Debug::Log("HideLevel");
    // Both events go out before the level is checked, so their listeners also hear an unload that
    // then throws; OnLevelAfterUnload is not reached in that case.
    _onHideLevel.Invoke();
    OnLevelBeforeUnload.Raise();
    Level* level = CurrentLevel();
    if (!level) throw engine::NullReferenceException("LevelController.UnloadLevel: no level is loaded");
    // The level deactivates while its scene and objects still exist; the scene goes only after
    // that.
    co_await level->DeactivateLevel();
    co_await UnloadCurrentScene();
    // Sources still listed once the scene is gone are leftovers. They are named in warnings, not
    // removed.
    if (_sounds)
        for (const auto& [source, audio] : _sounds->BotShootingSources)
            engine::Debug::LogWarning("Sound Trash: " + (source ? source->name() : std::string("null")));
    engine::Debug::Log("<color=red><b>Level Unloaded</b></color>");
    Targets::_().ClearAllTargets();
    // Memory is freed before the last event, so its listeners start after the clean-up.
    FreeingMem();
    OnLevelAfterUnload.Raise();
}

engine::Task<> LevelController::UnloadCurrentScene() {
    std::string name;
    std::shared_ptr<engine::SceneUnloadOperation> op;
    if (_hasSceneInstance) {
        // The name is read while the scene may still be valid, because the log lines below come
        // after the unload.
        name = _currentSceneInstance.scene().IsValid() ? _currentSceneInstance.scene().name() : std::string();
        op = engine::Addressables::UnloadSceneAsync(_currentSceneInstance, true);
        while (!op->IsDone()) co_await Common::Async::WaitFrame();
    }
    // Only a finished unload is reported as one; a failed one still leaves the registries clear.
    if (op && op->Status() == engine::AsyncOperationStatus::Succeeded)
        engine::Debug::Log("卸载场景:" + name + "成功");
    else
        engine::Debug::LogError("卸载场景:" + name + "失败" +
                                (op ? ": " + op->OperationException() : std::string(": no scene instance")));
    // Dropped whether or not the unload succeeded, so CurrentSceneInstance reads null from here
    // on.
    _currentSceneInstance = engine::SceneInstance();
    _hasSceneInstance = false;
    Game::Cache().ClearAll();
}

void LevelController::FreeingMem() {
    engine::Resources::UnloadUnusedAssets();
    engine::Resources::CollectGarbage();
}

void LevelController::PlayLevel() {
    // Multi-touch goes on even when no level is loaded; only the next step needs one.
    engine::Input::multiTouchEnabled(true);
    if (Level* level = CurrentLevel()) level->PlayLevel();
}

void LevelController::FirstLevelHack(int, Team playerTeam) {
    // The win flag changes only this line, "False" for a player who has won; the calls below are
    // the same either way.
    engine::Debug::Log(std::string("enable level hack = ") + (_hasWinLevels ? "False" : "True"));
    if (ITargetProvider* provider = TargetProvider::Current()) {
        provider->EnableWinHack(false);
        provider->SetPlayerTeam(playerTeam);
    }
    if (_paintableController) _paintableController->EnableWinHack(false);
}

void LevelController::IncreaseLevelNumber() {
    // With four names, 2 goes to 3, and 3 goes to 1 with one more loop.
    if (_levelNumber < LevelAmount() - 1) {
        ++_levelNumber;
    } else {
        _levelNumber = 1;
        ++_levelLoop;
    }
}

void LevelController::AnalitycsLevelStartedY() {
    if (!Game::Analytics) return;
    Game::Analytics->LevelStartedY(_levelNumber, Game::PlayedLevelsCounter, _levelLoop,
                                   "arena_" + std::to_string(_levelNumber), WeaponManager::PlayerWeapon());
}

void LevelControllerObserver::OnEnable() {
    // The loaded event is static and is heard whichever controller raises it; the unload event
    // comes only from the assigned controller, which must be set before enabling.
    LevelController::OnLevelLoaded.Add(this, &LevelControllerObserver::LevelLoaded);
    if (_levelController) _levelController->OnLevelBeforeUnload.Add(this, &LevelControllerObserver::LevelBeforeUnload);
}

void LevelControllerObserver::OnDisable() {
    LevelController::OnLevelLoaded.Remove(this, &LevelControllerObserver::LevelLoaded);
    // This must still be the controller that OnEnable subscribed to, so _levelController should
    // not change while the observer is enabled.
    if (_levelController)
        _levelController->OnLevelBeforeUnload.Remove(this, &LevelControllerObserver::LevelBeforeUnload);
}

}  // namespace Tolvern
