/*
 * Connects the royal battle mode to the rest of the main scene while that scene is being built. It
 * looks up the mode and its collaborators, creates the parts that live under the mode's object or
 * on the level canvas, and then binds roster, box and match events to them. Order matters: later
 * parts reuse references stored on the mode earlier, and bindings need their targets to exist.
 * Because the roster's events fire in other modes too, its handlers check for themselves whether
 * they should act.
 */
#include "scenes/RoyalBattleWiring.h"
#include "scenes/SoundBank.h"

#include <functional>
#include <type_traits>

#include "characters/Input/InputInit.h"
#include "economy/LevelFinishBattlePass.h"
#include "engine/events/SceneEvent.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "core/Bootstrap.h"
#include "core/MainMenuController.h"
#include "match/BRCharacters.h"
#include "match/BRMatchEndRewards.h"
#include "match/BattleRoyalOffMode.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/PoisonCharacters.h"
#include "match/RBBoxExt.h"
#include "match/RBBoxObserver.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "scenes/SceneWiring.h"
#include "scenes/RoyalBattleLevelParts.h"
#include "scenes/RoyalBattleTemplates.h"
#include "ui/AliveCounter.h"
#include "ui/CameraFollow.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/sound/SoundHolder.h"
#include "ui/UIController.h"

namespace Tolvern::Scenes {

namespace {

using Wiring::Bind;
using Wiring::Child;
using Wiring::Find;

using engine::GameObject;

constexpr float kPoisonHitSeconds = 1;
constexpr int kPoisonPercent = 10;

}  // namespace

void BuildRoyalBattle(GameObject* levelCanvas) {
    auto* mode = Find<BattleRoyalOffMode>();
    // Nearly everything below is stored on the mode or parented to its object, so without it the
    // function logs and leaves the scene as it was, with no templates registered either.
    if (!mode) {
        engine::Debug::LogError("Main scene: no royal-battle starter");
        return;
    }
    SoundHolder* sounds = SoundBank::Current();
    // Has to run before a level is built: BuildRoyalBattleParts registers templates itself when
    // one is missing, and those have no sound bank.
    RegisterRoyalBattleTemplates({}, {}, sounds);

    // Find includes inactive objects and gives null when there is no match. These results are
    // stored without a check or a log, so the objects must already be in the scene at this point.
    mode->_paint = Find<PaintManager>();
    mode->_charactersController = Find<CharactersController>();
    mode->_levelController = Find<LevelController>();
    mode->_analitycTimer = Find<AnalitycTimer>();
    mode->_uIController = Find<UIController>();
    mode->_cameraFollow = Find<CameraFollow>();
    mode->_levelPresenter = Find<LevelPresenter>();
    mode->_prepareController = Find<PrepareController>();
    mode->_levelSettings = Find<LevelSettings>();
    mode->_playerInput = Find<InputInit>();
    mode->_killInfo = Find<KillInfoField>();
    mode->_levelNames = {kRoyalBattleLevel};

    GameObject* counterObject = Child(levelCanvas, "AliveCounter");
    counterObject->AddComponent<engine::RectTransform>();
    auto* counter = counterObject->AddComponent<AliveCounter>();
    // The counter's switchable object is its own, so hiding it below deactivates the AliveCounter
    // component as well as the text.
    counter->_counter = counterObject;
    counter->_text = Child(counterObject, "Text")->AddComponent<engine::Text>();
    counterObject->SetActive(false);
    mode->_aliveCounter = counter;

    // Under the starter: they run only while a royal battle does.
    GameObject* starter = mode->gameObject();
    GameObject* poisonObject = Child(starter, "PoisonCharacters");
    auto* poison = poisonObject->AddComponent<PoisonCharacters>();
    poison->_sounds = sounds;
    // The rate and the percentage are set here for the main scene; AddRoyalBattleSceneParts leaves
    // the component's own defaults.
    poison->_hitCharacterFrequency = kPoisonHitSeconds;
    poison->_damagePercent = kPoisonPercent;
    mode->_poisonCharacters = poison;
    auto* eliminations = starter->AddComponent<BRCharacters>();
    eliminations->_modeController = mode;
    // Taken from the mode, so it depends on the look-up above having been stored first.
    eliminations->_characterController = mode->_charactersController;
    eliminations->_aliveCounter = counter;
    // The player's kills already reach the combo through the player's match flow (in every
    // mode): a second count here would show each kill twice.
    eliminations->_comboSystem = nullptr;
    mode->_brCharacters = eliminations;
    auto* rewards = starter->AddComponent<BRMatchEndRewards>();
    rewards->_levelEndHandler = Find<LevelEndHandler>();
    rewards->_mode = mode;
    // The locator is found, not asked for: while the scene is built it has not woken yet.
    Bootstrap* boot = Find<Bootstrap>();
    // Reuses the bar the locator already holds. Otherwise a hidden one is made on the canvas and
    // handed to the locator, so that later users share it instead of making a second. With no
    // locator the rewards still get a bar.
    LevelFinishBattlePass* battlePass = boot ? boot->LevelFinishBattlePass : nullptr;
    if (!battlePass) {
        GameObject* barObject = Child(levelCanvas, "LevelFinishBattlePass");
        battlePass = barObject->AddComponent<LevelFinishBattlePass>();
        barObject->SetActive(false);
        if (boot) boot->LevelFinishBattlePass = battlePass;
    }
    rewards->_battlePass = battlePass;
    Bind<BRMatchEndRewards>(eliminations->_onMatchEnded, rewards, [](BRMatchEndRewards* r) { r->CalcBRRewards(); });

    // The roster's deaths and arrivals reach the mode's parts only while a royal battle runs.
    if (auto* observer = Find<CharactersObserver>()) {
        // The observer reports deaths from other modes too; the check keeps those from being
        // counted as eliminations or dropping loot.
        Bind<BRCharacters>(observer->_onCharacterDead, eliminations, [](BRCharacters* e, ICharacter* victim) {
            if (e->isActiveAndEnabled()) e->RemoveCharacterDropHisLoot(victim);
        });
        // Asks the mode itself whether it is running. The captured mode pointer is covered by the
        // poison's handle: the poison is a child of the mode's object, so destroying that object
        // takes both.
        Bind<PoisonCharacters>(observer->_onCharacterCreated, poison, [mode](PoisonCharacters* p, ICharacter* c) {
            if (mode->IsActive) p->AddCharacter(c);
        });
        // Passes on just the characters that are on the list. One from another mode, or one
        // already dropped when the list was emptied, is ignored.
        Bind<PoisonCharacters>(observer->_onCharacterRemoved, poison, [](PoisonCharacters* p, ICharacter* c) {
            if (p->Find(c)) p->RemoveCharacter(c);
        });
    }

    // Boxes: the broken-box sound and the player's box count.
    GameObject* boxes = Child(starter, "Boxes");
    auto* boxObserver = boxes->AddComponent<RBBoxObserver>();
    auto* boxExt = boxes->AddComponent<RBBoxExt>();
    boxExt->_sounds = sounds;
    boxExt->_mode = mode;
    // Sound first, then the count, in the same order as AddRoyalBattleSceneParts.
    Bind<RBBoxExt>(boxObserver->_onBoxDestroyed, boxExt, [](RBBoxExt* x, RBBox* box) {
        x->TryPlayDestroyLootBoxSound(box);
        x->TryCountDestroyedByPlayer(box);
    });

    // The menu is optional: without it nothing is bound and the mode starts as usual.
    if (auto* menu = Find<MainMenuController>())
        Bind<MainMenuController>(mode->_onStarted, menu, [](MainMenuController* m) { m->Hide(); });

#if TOLVERN_CHEATS
    // The developer button that doubles the zone's shrink speed.
    GameObject* cheat = Child(levelCanvas, "ZoneSpeedCheat");
    cheat->AddComponent<engine::RectTransform>();
    cheat->AddComponent<engine::Image>();
    cheat->AddComponent<engine::Button>()->onClick.AddPersistent(engine::Handle<BattleRoyalOffMode>(mode),
                                                                  [mode] { mode->_CheatsIncZoneSpeed(); });
#endif
}

}  // namespace Tolvern::Scenes
