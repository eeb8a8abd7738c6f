/*
 * Turns a level document's tutorial section into objects under the level's root and joins them by
 * events. The controller is made first, and its hints, arrow, bridge and swim wall are then built
 * and stored in its fields. The level's start-up components share that controller and wall. Two
 * listeners on the level's load event finish the work at run time: one starts the tutorial, the
 * other equips the towers, which do not exist yet while this code runs.
 */
#include "scenes/TutorialLevelParts.h"

#include <functional>

#include "core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "match/InitTutorialLevel.h"
#include "match/Level.h"
#include "match/SwimWall.h"
#include "match/TutorialController.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "match/TutorialLevel.h"
#include "match/TutorialTower.h"
#include "scenes/LevelDocument.h"
#include "ui/tutorial_level/Hint.h"
#include "ui/tutorial_level/TutorialPrompts.h"
#include "scenes/SceneWiring.h"
#include "engine/scene/FindObjects.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// The position is set after the parent, so attaching cannot alter the value the caller asked for.
GameObject* Under(engine::Transform* parent, const char* name, Vector3 position) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent);
    go->transform()->SetPosition(position);
    return go;
}

// The layer belongs to the whole object, not just to the box, so an object given a second collider
// shares it.
engine::BoxCollider* Box(GameObject* go, Vector3 size, int layer, bool trigger) {
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size(size);
    box->isTrigger(trigger);
    return box;
}

Hint* MakeHint(engine::Transform* parent, const char* name, Vector3 position) {
    return Under(parent, name, position)->AddComponent<Hint>();
}

}  // namespace

// The document must have a tutorial section and the level must not be null, as both are
// dereferenced unchecked. Call it once per root: a second call would add another controller and
// another set of listeners.
void BuildTutorialParts(const LevelDocument& d, GameObject* root, Level* level) {
    const LevelDocument::Tutorial& t = *d.tutorial;
    engine::Transform* parent = root->transform();

    auto* controllerGo = Under(parent, "TutorialController", {});
    auto* controller = controllerGo->AddComponent<TutorialController>();
    controller->_moveHint = MakeHint(parent, "MoveHint", t.moveHint);
    controller->_fightHint = MakeHint(parent, "FightHint", t.fightHint);
    controller->_swimHint = MakeHint(parent, "SwimHint", t.swimHint);
    controller->_fillTurretHint = MakeHint(parent, "FillTurretHint", t.fillTurretHint);
    controller->_fillTowerHint = MakeHint(parent, "FillTowerHint", t.fillTowerHint);
    // The main scene's screen prompts follow the stages while this level stands.
    if (auto* prompts = engine::FindObjectOfType<TutorialUI>(true)) {
        // The stage's name is passed on unchanged. With no TutorialUI found, neither event is
        // bound here and the stages have no screen prompts to drive.
        Wiring::Bind<TutorialUI, std::string>(controller->_onStageStarted, prompts,
                                              [](TutorialUI* ui, std::string stage) { ui->OnStageStarted(stage); });
        Wiring::Bind<TutorialUI, std::string>(controller->_onStageDone, prompts,
                                              [](TutorialUI* ui, std::string stage) { ui->OnStageDone(stage); });
    }
    GameObject* arrow = Under(parent, "Arrow", {});
    arrow->SetActive(false);
    controller->_arrowTransform = arrow->transform();

    // The deck lies under the root, which stands at the origin: its world x and z are written
    // as its local position while it rises.
    GameObject* bridge = Under(parent, "Bridge", t.bridge.position);
    Box(bridge, t.bridge.size, Layers::PaintEnvironmentLayer(), false);
    controller->_bridgeTransform = bridge->transform();
    // The block is a sibling of the deck, not its child, so it stays in place when the deck moves.
    // The controller gets the deck as a transform and the block as a collider, so it can handle
    // them separately.
    controller->_bridgeCollider = Box(Under(parent, "BridgeBlock", t.bridgeBlock.position), t.bridgeBlock.size,
                                      Layers::PaintEnvironmentLayer(), false);

    GameObject* wallGo = Under(parent, "SwimWall", t.swimWall.position);
    wallGo->transform()->SetRotation(engine::Quaternion::Euler(0, t.swimWallYaw, 0));
    wallGo->SetActive(false);  // the push vectors are taken from the values when it wakes
    auto* wall = wallGo->AddComponent<SwimWall>();
    wall->_directionOffset = t.directionOffset;
    wall->_pushForce = t.pushForce;
    // A trigger, so it detects bodies without stopping them, unlike the solid deck and block.
    wall->_collider = Box(wallGo, t.swimWall.size, 0, true);
    wallGo->SetActive(true);
    controller->_swimWall = wall;

    root->AddComponent<TutorialLevel>()->_controller = controller;
    auto* init = root->AddComponent<InitTutorialLevel>();
    init->_controller = controller;
    init->_swimWall = wall;
    init->_currentLevel = level;

    // The closure captures a bare pointer; the handle beside it names the object that pointer
    // depends on.
    level->_onLevelLoad.AddPersistent(engine::Handle<TutorialController>(controller),
                                      std::function<void()>([controller] { controller->StartTutorial(); }));
    // Once the player has moved, the arrow points at the first enemy.
    controller->_onRunDone.AddPersistent(engine::Handle<TutorialController>(controller),
                                         std::function<void()>([controller] { controller->ShowArrowOnBot1(); }));
    // The level's towers stand once its load event has run the level loader (bound before
    // this): each gets the tutorial's handler under it, bound once to its destroyed event.
    if (auto* towers = root->GetComponentInChildren<TowerSpawner>(true)) {
        // The tower list is read when the event fires, not when this is bound, so it holds
        // whatever the spawner has by then.
        level->_onLevelLoad.AddPersistent(engine::Handle<TowerSpawner>(towers), std::function<void()>([towers] {
            for (Tower* tower : towers->Items()) {
                // A level load can find a tower that already has its handler, even a switched-off
                // one. Without this check, a tower seen by two loads would carry two handlers and
                // report one fall twice.
                if (tower->GetComponentInChildren<TutorialTower>(true)) continue;
                auto* go = GameObject::Create("TutorialTower");
                // Attached without keeping the world pose, so the handler sits at the tower's own
                // origin, wherever the tower stands.
                go->transform()->SetParent(tower->transform(), false);
                tower->OnTowerDestroyed.Add(go->AddComponent<TutorialTower>(), &TutorialTower::OnTowerDestroyed);
            }
        }));
    }
}

}  // namespace Tolvern::Scenes
