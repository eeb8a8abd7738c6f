#include "scenes/MatchPlayer.h"

#include <string>

#include "characters/Input/InputInit.h"
#include "characters/Input/JoyTest.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "characters/TavrJoystick.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "match/TeamBrawlOffMode.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/WeaponContent.h"
#include "weapons/PoolGunsHolster.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

GameObject* Area(GameObject* parent, const char* name, Vector2 min, Vector2 max) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->sizeDelta = {0, 0};
    return go;
}

// A joystick over one half of the panel: the area takes the touches, its floating base jumps
// to where the finger lands and the knob follows the drag within its range.
TavrJoystick* Joystick(GameObject* panel, const char* name, Vector2 min, Vector2 max, JoystickPivot pivot) {
    GameObject* area = Area(panel, name, min, max);
    area->AddComponent<engine::Image>();
    GameObject* base = Area(panel, (std::string(name) + "Base").c_str(), {0.5f, 0.5f}, {0.5f, 0.5f});
    base->GetComponent<RectTransform>()->sizeDelta = {200, 200};
    auto* field = area->AddComponent<JoyTest>();
    field->_pivot = pivot;
    field->_pivotPosition = {200, 150};
    field->_joystickTransform = base->GetComponent<RectTransform>();
    field->_jostickParent = panel->GetComponent<RectTransform>();
    auto* knob = area->AddComponent<TavrJoystick>();
    knob->_movementRange = 100;
    knob->_joystickField = field;
    field->_joystick = knob;
    return knob;
}

PlayerInputData* BuildInputPanel(GameObject* levelCanvas) {
    GameObject* panel = Area(levelCanvas, "Input", {0, 0}, {1, 1});
    // Wired while inactive, so the panel's Awake sees its controls.
    panel->SetActive(false);
    auto* input = panel->AddComponent<PlayerInputData>();
    input->_moveJoystick = Joystick(panel, "MoveJoystick", {0, 0}, {0.5f, 1}, JoystickPivot::DownLeft);
    input->_rotateJoystick = Joystick(panel, "FightJoystick", {0.5f, 0}, {1, 1}, JoystickPivot::DownRight);
    GameObject* swim = Area(panel, "SwimButton", {1, 0}, {1, 0});
    auto* rect = swim->GetComponent<RectTransform>();
    rect->sizeDelta = {160, 160};
    rect->anchoredPosition = {-420, 140};
    swim->AddComponent<engine::Image>();
    input->_swimButton = swim->AddComponent<TavrButton>();
    panel->SetActive(true);  // its Awake hides it until a match enables the input
    return input;
}

Player* BuildPlayer() {
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    auto* player = root->AddComponent<Player>();
    PlayerTemplateOptions options;
    // As the bots hold theirs: the holster is the hand pivot, so the paint stream leaves from
    // the character's root and its path reaches the floor.
    options.character.addHolster = [](GameObject* r) -> engine::Object* {
        GameObject* go = GameObject::Create("GunHolster");
        go->transform()->SetParent(r->transform(), false);
        auto* holster = go->AddComponent<Weapon::PoolGunsHolster>();
        if (WeaponContent* content = WeaponContent::Current()) holster->_guns = &content->Holster();
        holster->HandPivot = go->transform();
        return holster;
    };
    BuildPlayerParts(root, player, options);
    // Awake once with every part in place, then out of sight until a roster sets it up.
    root->SetActive(true);
    root->SetActive(false);
    return player;
}

}  // namespace

InputInit* BuildMatchPlayer(GameObject* levelCanvas, CameraFollow* cameraFollow) {
    PlayerInputData* input = BuildInputPanel(levelCanvas);
    Player* player = BuildPlayer();
    GameObject* binderObject = GameObject::Create("InputInit");
    binderObject->SetActive(false);
    auto* binder = binderObject->AddComponent<InputInit>();
    binder->_defaultPlayer = player;
    binder->_joystick = input;
    binder->_cameraFollow = cameraFollow;
    binderObject->SetActive(true);
    if (auto* starter = engine::FindObjectOfType<TeamBrawlOffMode>(true)) starter->_playerInput = binder;
    return binder;
}

}  // namespace Tolvern::Scenes
