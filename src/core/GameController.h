#pragma once
#include <vector>

#include "core/ExecutionOrderAttribute.h"
#include "core/MonoSingleton.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class ScriptableObject;
}  // namespace engine

namespace Tolvern {

class CameraFollow;

// The main scene's app controller: version log, analytics and remote configuration, the return
// to the main menu, and the level camera and canvas switch.
class GameController : public MonoSingleton<GameController> {
public:
    CameraFollow* _cameraFollow = nullptr;
    std::vector<engine::ScriptableObject*> _toEnable;  // not read

    static inline engine::StaticEvent<> OnGoToMaintMenu;

    // Raises OnGoToMaintMenu when it has listeners.
    static void GoToMaintMenu();
    // The level and UI cameras, then the level canvas and its raycaster.
    static void EnableCameraCanvas(bool state);

    void Awake() override;
};

// The level canvas switch; made and started before the rest of its scene.
class CanvasesController : public engine::Behaviour {
public:
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};

    engine::Canvas* _levelCanvas = nullptr;
    engine::GraphicRaycaster* _levelRaycaster = nullptr;

    static inline engine::Handle<CanvasesController> self;

    static void EnableLevelCanvas(bool enable);

protected:
    void Awake() override { self = this; }
};

}  // namespace Tolvern
