/*
 * Builds two pieces of the main menu's canvas in code: the row of mode buttons and a tap area over
 * the figure. Each mode button passes its mode to the menu initialiser when clicked. With a mode
 * field given, the royal battle button is handed to that field as a lockable one, and showing the
 * panel opens the field. The panel stays inactive while its buttons and events are wired, so its
 * first activation already finds them bound.
 */
#include "scenes/ModeChoice.h"

#include <functional>

#include "core/InitMainMenuScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "ui/GameModeButton.h"
#include "ui/GameModeField.h"
#include "engine/ui/Text.h"
#include "ui/menus/ClickScript.h"
#include "ui/menus/ModeButtonAnimator.h"

namespace Tolvern::Scenes {

namespace {

// The parent must exist, as it is dereferenced unchecked. The new object carries no RectTransform
// yet; callers add one to place it.
engine::GameObject* Under(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Raises its event each time its object is shown (the scene binds the panel's opening to it).
class ShownEvent : public engine::Behaviour {
public:
    engine::SceneEvent<> onShown;

protected:
    void OnEnable() override { onShown.Invoke(); }
};

}  // namespace

void BuildModeChoice(engine::GameObject* menuCanvas, InitMainMenuScene* initMenu, GameModeField* field) {
    engine::GameObject* panel = Under(menuCanvas, "ModeField");
    // Woken once every button is in place.
    panel->SetActive(false);
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    // A row across the bottom of the menu, above the battle button.
    panelRect->anchorMin = panelRect->anchorMax = {0.5f, 0};
    panelRect->anchoredPosition = {0, 340};
    panelRect->sizeDelta = {1200, 140};
    // Table order sets both the place from left to right and the pop-in delay, so moving an entry
    // changes both.
    const struct {
        const char* name;
        GameMode mode;
    } buttons[] = {
        {"TutorialButton", GameMode::Tutorial},
        {"TeamBrawlButton", GameMode::TeamBrawl},
        {"RoyalBattleButton", GameMode::RoyalBattle},
        {"DeathmatchButton", GameMode::Deathmatch},
    };
    // Centres run -450, -150, 150, 450. At 280 wide, a step of 300 leaves gaps of 20, and the row
    // spans 1180 of the panel's 1200.
    float x = -450;
    for (const auto& b : buttons) {
        engine::GameObject* go = Under(panel, b.name);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = {x, 0};
        rect->sizeDelta = {280, 120};
        x += 300;
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        // The mode travels as the event's int argument, so the same lambda serves each button.
        button->onClick.AddPersistent(engine::Handle<InitMainMenuScene>(initMenu),
                                      std::function<void(int)>([initMenu](int mode) { initMenu->EnableGameMode(mode); }),
                                      static_cast<int>(b.mode));
        // Without a field there is nothing to hand the lockable button to, so royal battle then
        // falls to the other branch and is built as an open button.
        if (b.mode == GameMode::RoyalBattle && field) {
            auto* lockable = go->AddComponent<GameModeButton>();
            lockable->_button = button;
            lockable->_cupsToUnlock = kRoyalBattleCups;
            lockable->_valueText = std::to_string(kRoyalBattleCups);
            engine::GameObject* lock = Under(go, "Lock");
            lock->AddComponent<engine::RectTransform>()->sizeDelta = {280, 120};
            lockable->_lockedField = lock;
            engine::GameObject* reach = Under(go, "Reach");
            reach->AddComponent<engine::RectTransform>()->anchoredPosition = {0, -90};
            lockable->_reachText = reach->AddComponent<engine::Text>();
            // Comes after the button, lock object and text are assigned, so the locked state is
            // applied to a fully wired component.
            lockable->SetIsLocked(true);
            field->_battleRoyaleButton = lockable;
        } else {
            // A locked button must not be made tappable by its pop-in: only the open ones pop.
            auto* pop = go->AddComponent<ModeButtonAnimator>();
            pop->_button = button;
            pop->_rect = rect;
            // The loop variable must stay a reference: its address minus the array's start gives
            // the index. Deathmatch, at index 3, waits 0.15.
            pop->_delay = 0.05f * static_cast<float>(&b - buttons);
            pop->_animationSpeed = 4;
        }
    }
    // Bound before the activation below, so the first showing opens the field too. The handle is
    // resolved at each showing, and a field that is gone by then is skipped.
    if (field) {
        auto* shown = panel->AddComponent<ShownEvent>();
        engine::Handle<GameModeField> handle(field);
        shown->onShown.AddPersistent(handle, std::function<void()>([handle] {
                                         if (GameModeField* f = handle.Get()) f->OpenField();
                                     }));
    }
    panel->SetActive(true);
}

void BuildShopTap(engine::GameObject* menuCanvas, MainMenuController* menu, SoundHolder* sounds) {
    engine::GameObject* tap = Under(menuCanvas, "ShopTap");
    auto* rect = tap->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {-700, -60};
    rect->sizeDelta = {300, 420};
    // An invisible target: the figure shows through it.
    auto* target = tap->AddComponent<engine::Image>();
    // Zero alpha hides the image without disabling it, leaving the 300 by 420 rectangle in place.
    target->color = engine::Color(1, 1, 1, 0);
    auto* click = tap->AddComponent<ClickScript>();
    click->_mainMenuController = menu;
    click->_soundHolder = sounds;
}

}  // namespace Tolvern::Scenes
