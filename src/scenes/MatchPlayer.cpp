/*
 * Builds the human player's side of a match: an input panel with two sticks and a swim button, a
 * player made from a registered template, and the InputInit that joins the two with the camera.
 * Drags on the aim stick pass through JoystickEvents to WeaponInputSystem. Without weapon content
 * it builds nothing and returns null, so callers must allow for that. Panel and root stay off
 * during the wiring, and the panel wakes first.
 */
#include "scenes/MatchPlayer.h"

#include "scenes/MatchWiring.h"

#include <functional>
#include <string>

#include "characters/Input/InputInit.h"
#include "characters/Input/JoyTest.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "characters/TavrJoystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/TeamBrawlOffMode.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/WeaponContent.h"
#include "ui/CameraFollow.h"
#include "weapons/JoystickEvents.h"
#include "weapons/PoolGunsHolster.h"
#include "weapons/WeaponInputSystem.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr const char* kPlayerTemplate = "MatchPlayer";

// The anchors are fractions of the parent: {0, 0} to {0.5, 1} covers its left half. Equal anchors
// give a point of zero size, so such callers must set sizeDelta themselves.
GameObject* Panel(GameObject* parent, const char* name, Vector2 min, Vector2 max) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* r = go->AddComponent<engine::RectTransform>();
    r->anchorMin = min;
    r->anchorMax = max;
    r->sizeDelta = {0, 0};
    return go;
}

// A floating joystick: the whole area takes the press, the base shows where it began.
TavrJoystick* Stick(GameObject* panel, const char* name, Vector2 min, Vector2 max, JoystickPivot pivot) {
    auto* area = Panel(panel, name, min, max);
    area->AddComponent<engine::Image>();
    auto* baseGo = Panel(panel, (std::string(name) + "Base").c_str(), {0.5f, 0.5f}, {0.5f, 0.5f});
    baseGo->GetComponent<engine::RectTransform>()->sizeDelta = {200, 200};
    auto* joy = area->AddComponent<JoyTest>();
    joy->_pivot = pivot;
    joy->_pivotPosition = {200, 150};
    joy->_joystickTransform = baseGo->GetComponent<engine::RectTransform>();
    joy->_jostickParent = panel->GetComponent<engine::RectTransform>();
    auto* knob = area->AddComponent<TavrJoystick>();
    knob->_movementRange = 100;
    knob->_joystickField = joy;
    // Area and knob refer to each other, so both components must exist before the links are
    // complete.
    joy->_joystick = knob;
    return knob;
}

// Args is deduced from the event, so a handler that cannot take that event's arguments fails to
// compile.
template <class T, class... Args, class F>
void Bind(engine::SceneEvent<Args...>& event, T* target, F handler) {
    event.AddPersistent(engine::Handle<T>(target), std::function<void(Args...)>(std::move(handler)));
}

}  // namespace

InputInit* BuildMatchPlayer(GameObject* levelCanvas, CameraFollow* follow, GameModeLoader* modes) {
    // A player needs a gun: without the game's weapon content (the test binary's start) the
    // matches are the bots' alone, as before.
    WeaponContent* content = WeaponContent::Current();
    if (!content) return nullptr;
    // The input panel, off while it is wired so its Awake sees its references.
    GameObject* panel = Panel(levelCanvas, "PlayerInput", {0, 0}, {1, 1});
    panel->SetActive(false);
    auto* input = panel->AddComponent<PlayerInputData>();
    TavrJoystick* move = Stick(panel, "Move", {0, 0}, {0.5f, 1}, JoystickPivot::DownLeft);
    TavrJoystick* aim = Stick(panel, "Aim", {0.5f, 0}, {1, 1}, JoystickPivot::DownRight);
    GameObject* swimGo = Panel(panel, "Swim", {1, 0}, {1, 0});
    auto* swimRect = swimGo->GetComponent<engine::RectTransform>();
    swimRect->sizeDelta = {120, 120};
    // Relative to the bottom right corner: 300 to the left and 100 up.
    swimRect->anchoredPosition = {-300, 100};
    swimGo->AddComponent<engine::Image>();
    input->_moveJoystick = move;
    input->_rotateJoystick = aim;
    input->_swimButton = swimGo->AddComponent<TavrButton>();
    auto* weaponInput = panel->AddComponent<Weapon::WeaponInputSystem>();
    // One aim stick serves three components: rotation in PlayerInputData, the weapon input and the
    // drag events. They must share the same stick for aiming and firing to agree.
    weaponInput->_fightJoystick = aim;
    auto* drags = panel->AddComponent<Weapon::JoystickEvents>();
    drags->_fightJoystick = aim;
    Bind(drags->_onStartDrag, weaponInput, [weaponInput] { weaponInput->OnStartDrag(); });
    Bind(drags->_onDrag, weaponInput, [weaponInput] { weaponInput->OnDrag(); });
    Bind(drags->_onStopDrag, weaponInput, [weaponInput] { weaponInput->OnStopDrag(); });

    // The player, off until the roster places it; its gun comes from the shared pool.
    GameObject* root = GameObject::Create("MatchInput");
    root->SetActive(false);
    // The factory captures nothing, so it can still run after this function has returned.
    engine::Templates::Register(kPlayerTemplate, [] {
        GameObject* playerGo = GameObject::Create("Player");
        auto* player = playerGo->AddComponent<Player>();
        PlayerTemplateOptions options;
        options.character.addHolster = &AddMatchGunHolster;
        BuildPlayerParts(playerGo, player, options);
        return playerGo;
    });
    GameObject* playerGo = engine::Instantiate(engine::Template(kPlayerTemplate), root->transform());
    // The player needs its own off flag: the root is switched on at the end, and without this the
    // player would wake with it.
    playerGo->SetActive(false);
    auto* player = playerGo->GetComponent<Player>();
    auto* binder = root->AddComponent<InputInit>();
    binder->_defaultPlayer = player;
    binder->_joystick = input;
    binder->_cameraFollow = follow;

    const auto index = static_cast<size_t>(GameMode::TeamBrawl);
    // Starters are indexed by mode number, so the list must be longer than `index`. A starter
    // without TeamBrawlOffMode is passed over.
    if (modes && modes->_gameModesStarters.size() > index)
        if (auto* starter = modes->_gameModesStarters[index]->GetComponent<TeamBrawlOffMode>())
            starter->_playerInput = binder;
    panel->SetActive(true);  // Awake: joysticks initialised, the panel hidden until play
    // Follows the panel, so the binder wakes when the input it refers to is already initialised.
    root->SetActive(true);
    return binder;
}

}  // namespace Tolvern::Scenes
