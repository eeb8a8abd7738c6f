#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// Republishes the game's flow (level about to load, back to the menu, save file cleared, the
// result screen's outcome and exit) as scene-bound events.
class GameControllerObserver : public engine::Behaviour {
public:
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};

    engine::SceneEvent<> _onBeforeLoadLevel;
    engine::SceneEvent<> _onGoToMaintMenu;
    engine::SceneEvent<> _onClearSaveFile;
    engine::SceneEvent<> _onMatchWon;
    engine::SceneEvent<> _onMatchLose;
    engine::SceneEvent<> _onMatchEndScene;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BeforeLoadLevel() { _onBeforeLoadLevel.Invoke(); }
    void GoToMaintMenu() { _onGoToMaintMenu.Invoke(); }
    void ClearSaveFile() { _onClearSaveFile.Invoke(); }
    void MatchEndScene() { _onMatchEndScene.Invoke(); }
    void MatchWon() { _onMatchWon.Invoke(); }
    void MatchLose() { _onMatchLose.Invoke(); }
};

}  // namespace Tolvern
