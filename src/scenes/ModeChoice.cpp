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

namespace Tolvern::Scenes {

namespace {

engine::GameObject* Under(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

}  // namespace

void BuildModeChoice(engine::GameObject* menuCanvas, InitMainMenuScene* initMenu, GameModeField* field) {
    engine::GameObject* panel = Under(menuCanvas, "ModeField");
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    // A row across the bottom of the menu, above the battle button.
    panelRect->anchorMin = panelRect->anchorMax = {0.5f, 0};
    panelRect->anchoredPosition = {0, 340};
    panelRect->sizeDelta = {1200, 140};
    const struct {
        const char* name;
        GameMode mode;
    } buttons[] = {
        {"TutorialButton", GameMode::Tutorial},
        {"TeamBrawlButton", GameMode::TeamBrawl},
        {"RoyalBattleButton", GameMode::RoyalBattle},
        {"DeathmatchButton", GameMode::Deathmatch},
    };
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
        button->onClick.AddPersistent(engine::Handle<InitMainMenuScene>(initMenu),
                                      std::function<void(int)>([initMenu](int mode) { initMenu->EnableGameMode(mode); }),
                                      static_cast<int>(b.mode));
        if (b.mode == GameMode::RoyalBattle && field) field->_battleRoyaleButton = go->AddComponent<GameModeButton>();
    }
}

}  // namespace Tolvern::Scenes
