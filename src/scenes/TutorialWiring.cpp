#include "scenes/TutorialWiring.h"

#include <functional>
#include <type_traits>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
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
#include "match/GameModeLoader.h"
#include "match/TutorialBots.h"
#include "match/TutorialGameMode.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "scenes/SceneWiring.h"
#include "scenes/TutorialLevelParts.h"
#include "ui/CameraFollow.h"
#include "core/GameController.h"
#include "engine/scene/Transform.h"
#include "ui/tutorial_level/TutorialPrompts.h"
#include "characters/Input/PlayerInputData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using Wiring::Bind;
using Wiring::Child;
using Wiring::Find;

engine::RectTransform* Rect(GameObject* go, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
}

// The stage labels and the finger over the level's canvas; all hidden until a stage shows them.
void BuildPrompts(GameObject* levelCanvas) {
    GameObject* root = Child(levelCanvas, "TutorialUI");
    root->SetActive(false);  // woken once the references are set
    Rect(root, {0, 0}, {1920, 1080});
    auto* ui = root->AddComponent<TutorialUI>();
    const struct {
        const char* name;
        const char* text;
        GameObject** slot;
    } labels[] = {
        {"MoveText", "Drag to move", &ui->_moveText},
        {"FightText", "Aim at the enemy", &ui->_fightText},
        {"SwimText", "Hold to swim", &ui->_swimText},
        {"FillTurretText", "Paint the turret", &ui->_fillTurretText},
        {"FillTowerText", "Paint the tower", &ui->_fillTowerText},
    };
    for (const auto& l : labels) {
        GameObject* go = Child(root, l.name);
        Rect(go, {0, 300}, {900, 80});
        go->AddComponent<engine::Text>()->SetText(l.text);
        go->SetActive(false);
        *l.slot = go;
    }
    GameObject* finger = Child(root, "Finger");
    ui->_fingerTransform = Rect(finger, ui->_defaultPosition, {120, 120});
    auto* press = finger->AddComponent<Finger>();
    press->_fingerRectTransform = ui->_fingerTransform;
    press->_fingerIconTransform = Rect(Child(finger, "Icon"), {0, 0}, {100, 100});
    press->_fingerShadowTransform = Rect(Child(finger, "Shadow"), press->_defaultShadowPosition, {100, 100});
    press->_delay = 1;
    ui->_finger = press;
    finger->SetActive(false);
    root->SetActive(true);
    // A tutorial left mid-stage takes its prompts with it.
    engine::Handle<TutorialUI> handle(ui);
    LevelController::OnLevelAfterUnload.Add([handle] {
        if (TutorialUI* u = handle.Get()) u->HideAll();
    });
}

// The bobbing arrows beside the move stick, the aim stick and the swim button, shown by the
// player's input while the tutorial asks for that control.
void BuildControlHints(PlayerInputData* input) {
    if (!input) return;
    const struct {
        const char* control;
        GameObject** slot;
    } hints[] = {{"Move", &input->_moveHint}, {"Aim", &input->_rotateHint}, {"Swim", &input->_swimHint}};
    for (const auto& h : hints) {
        engine::Transform* found = input->transform()->Find(h.control);
        GameObject* control = found ? found->gameObject() : nullptr;
        GameObject* hint = Child(control ? control : input->gameObject(), "ControlHint");
        hint->SetActive(false);
        Rect(hint, {0, 220}, {100, 100});
        auto* bob = hint->AddComponent<ControlHint>();
        bob->_arrowTransform = Rect(Child(hint, "Arrow"), {0, 0}, {80, 80});
        *h.slot = hint;
    }
}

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

    // On the starter's object: it hears the roster only while the tutorial is the running mode.
    // Online, the tutorial's next button starts a team brawl and leaves the tutorial's starter
    // switched on, so being enabled is not enough. The tower's fall reaches the level's own
    // handler under the tower, so the mode's is left unbound.
    auto* bots = mode->gameObject()->AddComponent<TutorialBots>();
    bots->_charactersController = mode->_charactersController;
    mode->_bots = bots;
    if (auto* observer = Find<CharactersObserver>())
        Bind<TutorialBots>(observer->_onCharacterCreated, bots, [](TutorialBots* b, ICharacter* c) {
            const GameModeLoader* modes = GameModeLoader::Instance();
            if (b->isActiveAndEnabled() && (!modes || modes->CurrentMode() == b->gameObject())) {
                b->SetupBots(c);
                return;
            }
            // A pooled bot the tutorial made passive joins a later match's roster as any bot:
            // roaming and fighting (its brain reads these when the match activates it).
            if (auto* bot = dynamic_cast<Bot*>(c); bot && bot->StateMachine)
                bot->StateMachine->IsEnableFightTarget = bot->StateMachine->IsEnableMoveTarget = true;
        });

    CanvasesController* canvases = Find<CanvasesController>();
    if (engine::Canvas* canvas = canvases ? canvases->_levelCanvas : nullptr) BuildPrompts(canvas->gameObject());
    BuildControlHints(Find<PlayerInputData>());

    if (auto* menu = Find<MainMenuController>())
        Bind<MainMenuController>(mode->_onStarted, menu, [](MainMenuController* m) { m->Hide(); });
}

}  // namespace Tolvern::Scenes
