#include "scenes/TutorialWiring.h"

#include <functional>
#include <type_traits>

#include "characters/Input/InputInit.h"
#include "core/MainMenuController.h"
#include "engine/events/SceneEvent.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/LevelController.h"
#include "match/TutorialBots.h"
#include "match/TutorialGameMode.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "scenes/SceneWiring.h"
#include "scenes/TutorialLevelParts.h"
#include "ui/CameraFollow.h"

namespace Tolvern::Scenes {

namespace {

using Wiring::Bind;
using Wiring::Find;

}  // namespace

void BuildTutorial() {
    auto* mode = Find<TutorialGameMode>();
    if (!mode) {
        engine::Debug::LogError("Main scene: no tutorial starter");
        return;
    }
    mode->_paint = Find<PaintManager>();
    mode->_charactersController = Find<CharactersController>();
    mode->_levelController = Find<LevelController>();
    mode->_analitycTimer = Find<AnalitycTimer>();
    mode->_playerInput = Find<InputInit>();
    mode->_cameraFollow = Find<CameraFollow>();
    mode->_levelNames = {kTutorialLevel};

    // On the starter's object: it hears the roster only while the tutorial runs. The tower's
    // fall reaches the level's own handler under the tower, so the mode's is left unbound.
    auto* bots = mode->gameObject()->AddComponent<TutorialBots>();
    bots->_charactersController = mode->_charactersController;
    mode->_bots = bots;
    if (auto* observer = Find<CharactersObserver>())
        Bind<TutorialBots>(observer->_onCharacterCreated, bots, [](TutorialBots* b, ICharacter* c) {
            if (b->isActiveAndEnabled()) b->SetupBots(c);
        });

    if (auto* menu = Find<MainMenuController>())
        Bind<MainMenuController>(mode->_onStarted, menu, [](MainMenuController* m) { m->Hide(); });
}

}  // namespace Tolvern::Scenes
