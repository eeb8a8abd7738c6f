// Every screen the main scene builds, as a player sees it: each control that is shown and
// interactable takes a tap at the centre it is drawn at (the top hit there, or the first handler
// above it, is the control itself).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MainMenuController.h"
#include "economy/heroway/BattlePass.h"
#include "economy/shop/MainShop.h"
#include "engine/net/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "support/MainSceneTest.h"
#include "ui/GameModeField.h"
#include "ui/SettingsField.h"
#include "ui/menus/CountryMenu.h"
#include "economy/boxes/BoxContainer.h"
#include "ui/NameField.h"
#include "characters/Character.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "scenes/WeaponContent.h"
#include "ui/LevelSettings.h"
#include "ui/RespawnField.h"
#include "ui/UIController.h"
#include "ui/WinController.h"
#include "ui/hud/TryoutPanel.h"
#include "weapons/WeaponManager.h"
#include "ui/menus/SettingsMenu.h"
#include "economy/ShopController.h"

namespace Tolvern {
namespace {

std::string PathOf(const engine::GameObject* go) {
    if (!go) return "(nothing)";
    std::string path = go->name();
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Shown as the player sees it: active, every canvas above on, every group above letting hits
// through, a raycast target on the control's own object, and a canvas raycaster that is on.
bool Shown(const engine::GameObject* go) {
    if (!go->activeInHierarchy() || !engine::CanvasGroup::AllowsRaycasts(go)) return false;
    bool raycaster = false;
    for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>(); c && !c->enabled()) return false;
        if (auto* r = t->gameObject()->GetComponent<engine::GraphicRaycaster>(); r && r->isActiveAndEnabled())
            raycaster = true;
    }
    auto* image = go->GetComponent<engine::Image>();
    return raycaster && image && image->raycastTarget && image->isActiveAndEnabled();
}

// Inside the screen and inside every scroll view's viewport above it (content scrolled out of
// sight is not on the screen).
bool OnScreen(const engine::RectTransform* rect, engine::Vector2 centre) {
    if (centre.x < 0 || centre.y < 0 || centre.x > engine::Screen::width || centre.y > engine::Screen::height)
        return false;
    for (const engine::Transform* t = rect->transform()->parent(); t; t = t->parent())
        if (auto* scroll = t->gameObject()->GetComponent<engine::ScrollRect>(); scroll && scroll->viewport)
            if (!scroll->viewport->DrawnScreenRect().Contains(centre)) return false;
    return true;
}

// The handler that a tap on `hit` reaches: the first object from the hit up that has a control
// or a pointer handler.
const engine::GameObject* Receiver(const engine::GameObject* hit) {
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        const engine::GameObject* go = t->gameObject();
        for (size_t i = 0; i < go->componentCount(); ++i) {
            engine::Component* c = go->componentAt(i);
            if (c->As<engine::IPointerClickHandler>() || c->As<engine::IPointerDownHandler>() ||
                c->As<engine::Selectable>())
                return go;
        }
    }
    return nullptr;
}

class ScreenReachTest : public Testing::MainSceneTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartToMainMenu();
        for (int i = 0; i < 120; ++i) StepFrame();  // the menu's pop-ins settle
    }

    // The controls shown on the screen that a tap at their drawn centre does not reach.
    std::vector<std::string> Unreachable(const engine::GameObject* root, int* checked) {
        std::vector<std::string> out;
        std::vector<engine::RaycastResult> hits;
        *checked = 0;
        for (engine::Selectable* control : engine::FindObjectsOfType<engine::Selectable>()) {
            engine::GameObject* go = control->gameObject();
            if (!control->isActiveAndEnabled() || !control->IsInteractable() || !Shown(go)) continue;
            if (root && !go->transform()->IsChildOf(root->transform())) continue;
            auto* rect = go->GetComponent<engine::RectTransform>();
            const engine::Vector2 centre = rect->DrawnScreenCentre();
            if (!OnScreen(rect, centre)) continue;
            ++*checked;
            hits.clear();
            engine::EventSystem::current()->RaycastAll(centre, hits);
            const engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
            if (Receiver(top) != go)
                out.push_back(PathOf(go) + " at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
                              ") is under " + PathOf(top));
        }
        return out;
    }
};

struct ScreenCase {
    const char* screen;
    std::function<void()> open;
    std::function<void()> close;
    const engine::GameObject* root;  // the screen's own controls are below it
    bool hasControls = true;         // some are shown once it is open
};

TEST_F(ScreenReachTest, EveryShownControlOfTheMenuScreensTakesATapWhereItIsDrawn) {
    auto* modes = engine::FindObjectOfType<GameModeField>(true);
    auto* settings = engine::FindObjectOfType<SettingsField>(true);
    auto* countries = engine::FindObjectOfType<CountryMenu>(true);
    auto* menu = engine::FindObjectOfType<MainMenuController>(true);
    auto* shop = engine::FindObjectOfType<MainShop>(true);
    ASSERT_TRUE(modes && settings && countries && menu && shop);
    const std::vector<ScreenCase> screens = {
        {"main menu", [] {}, [] {}, menu->gameObject()},
        {"mode choice", [&] { modes->OpenField(); }, [&] { modes->CloseField(); }, modes->gameObject()},
        {"settings", [&] { settings->OpenSettings(); }, [&] { settings->CloseSettings(); },
         settings->_settingsMenu->gameObject()},
        {"country menu", [&] { settings->OpenSettings(); countries->OpenMenu(); },
         [&] { countries->CloseMenu(); settings->CloseSettings(); }, countries->gameObject()},
        {"inventory", [&] { menu->OpenShop(); }, [&] { menu->CloseShop(); }, menu->_shopController->gameObject()},
        {"shop", [&] { shop->OnPanelOpen(); }, [&] { shop->OnPanelClose(); }, shop->gameObject()},
        {"hero way",
         [&] { engine::GameObject::Find("MainMenu/Canvas/HeroWayStrip/OpenButton")->GetComponent<engine::Button>()->Press(); },
         [&] {
             if (auto* close = engine::GameObject::Find("MainMenu/Canvas/HeroWay/CloseButton"))
                 if (auto* b = close->GetComponent<engine::Button>()) b->Press();
         },
         engine::GameObject::Find("MainMenu/Canvas/HeroWay")},
        {"box reveal", [&] { BoxContainer::Instance->OpenBoxByIndex(0, false, false); },
         [&] { BoxContainer::Instance->CloseLootBox(); }, nullptr, false},
        {"name prompt", [&] { engine::FindObjectOfType<NameField>(true)->ShowNameField([] {}); }, [] {},
         engine::FindObjectOfType<NameField>(true) ? engine::FindObjectOfType<NameField>(true)->gameObject() : nullptr},
    };
    for (const ScreenCase& s : screens) {
        s.open();
        for (int i = 0; i < 90; ++i) StepFrame();
        int checked = 0;
        const std::vector<std::string> missed = Unreachable(s.root, &checked);
        if (s.hasControls) {
            EXPECT_GT(checked, 0) << s.screen;
        }
        for (const std::string& m : missed) ADD_FAILURE() << s.screen << ": " << m;
        s.close();
        for (int i = 0; i < 90; ++i) StepFrame();
    }
}


// The match's screens: the try-weapon offer, the HUD, its settings window, the respawn screen
// and the result screen.
TEST_F(ScreenReachTest, EveryShownControlOfTheMatchScreensTakesATapWhereItIsDrawn) {
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    auto* ui = engine::FindObjectOfType<UIController>(true);
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 2400 && !ui->IsTryoutOpen(); ++i) StepFrame();
    ASSERT_TRUE(ui->IsTryoutOpen());
    auto check = [&](const char* screen, const engine::GameObject* root, bool hasControls = true) {
        int checked = 0;
        for (const std::string& m : Unreachable(root, &checked)) ADD_FAILURE() << screen << ": " << m;
        if (hasControls) {
            EXPECT_GT(checked, 0) << screen;
        }
    };
    check("try-weapon panel", ui->_tryoutObject->gameObject());
    ui->_tryoutObject->OnClose();
    for (int i = 0; i < 30; ++i) StepFrame();
    auto* settings = engine::FindObjectOfType<LevelSettings>(true);
    ASSERT_NE(settings, nullptr);
    check("HUD", settings->gameObject()->transform()->parent()->gameObject());
    settings->Open();
    StepFrame();
    check("in-match settings", settings->_settingField);
    settings->CloseWindow();
    StepFrame();

    Player* player = InputInit::Player.Get();
    ASSERT_NE(player, nullptr);
    player->CharacterKilled();
    auto* respawn = engine::FindObjectOfType<RespawnField>(true);
    ASSERT_NE(respawn, nullptr);
    for (int i = 0; i < 120 && !respawn->gameObject()->activeInHierarchy(); ++i) StepFrame();
    for (int i = 0; i < 30; ++i) StepFrame();
    // Its countdown has no control of its own: whatever is shown over it must still be reachable.
    check("respawn screen", respawn->gameObject()->transform()->parent()->gameObject(), false);

    auto* result = engine::FindObjectOfType<WinController>(true);
    ASSERT_NE(result, nullptr);
    std::vector<ICharacter*> team;
    for (Character* c : engine::FindObjectsOfType<Character>())
        if (c->Team() == player->Team() && team.size() < 5) team.push_back(c);
    result->ShowWinField(team, 1);
    for (int i = 0; i < 180; ++i) StepFrame();
    check("result screen", result->gameObject());
}

}  // namespace
}  // namespace Tolvern
