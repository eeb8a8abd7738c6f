#include "scenes/MatchHud.h"

#include "economy/LootCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/SceneWiring.h"
#include "ui/LevelSettings.h"
#include "ui/RespawnField.h"
#include "ui/UIController.h"
#include "ui/hud/RespawnCounter.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/TryoutPanel.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using Wiring::Child;

namespace {

GameObject* Panel(GameObject* parent, const char* name) {
    GameObject* go = Child(parent, name);
    go->AddComponent<engine::RectTransform>();
    return go;
}

CDnum* Digit(GameObject* parent, const char* name) {
    GameObject* go = Panel(parent, name);
    auto* digit = go->AddComponent<CDnum>();
    digit->_text = go->AddComponent<engine::Text>();
    digit->_text->fontSize = 160;
    digit->_rectTransform = go->transform();
    digit->_scale = 1;
    digit->_maxScale = 2.5f;
    go->transform()->SetLocalScale({0, 0, 0});
    return digit;
}

}  // namespace

void BuildHud(GameObject* levelCanvas, UIController* ui) {
    if (!levelCanvas || !ui) return;
    GameObject* barObject = Panel(levelCanvas, "ProgressBar");
    auto* bar = barObject->AddComponent<ProgressBar>();
    // Slot 0 in front: each team shows as a segment of its colour.
    for (int i = ProgressBar::maxTeams - 1; i >= 0; --i) {
        GameObject* team = Panel(barObject, "Team");
        bar->_teams.insert(bar->_teams.begin(), team->AddComponent<engine::Image>());
        bar->_teams.front()->raycastTarget = false;
    }
    bar->_Timer = Panel(barObject, "Timer")->AddComponent<engine::Text>();
    GameObject* countdown = Panel(levelCanvas, "CountDown");
    bar->_countDown = countdown->AddComponent<CountDown>();
    bar->_countDown->_nums = {Digit(countdown, "Num1"), Digit(countdown, "Num2")};
    ui->_progressBar = bar;
    ui->_progressBarObject = barObject;
    barObject->SetActive(false);

    GameObject* tryout = Panel(levelCanvas, "TryoutPanel");
    tryout->SetActive(false);
    auto* panel = tryout->AddComponent<TryoutPanel>();
    panel->ImgWeapon = Panel(tryout, "Weapon")->AddComponent<engine::Image>();
    GameObject* tryButton = Panel(tryout, "Try");
    tryButton->AddComponent<engine::Image>();
    panel->BtnTry = tryButton->AddComponent<engine::Button>();
    tryButton->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -200};
    GameObject* closeButton = Panel(tryout, "Close");
    closeButton->AddComponent<engine::Image>();
    panel->BtnClose = closeButton->AddComponent<engine::Button>();
    closeButton->GetComponent<engine::RectTransform>()->anchoredPosition = {300, 250};
    if (auto* loot = Wiring::Find<LootCatalogueAsset>(); loot && loot->catalogue) panel->LootDbs = &loot->catalogue->DB();
    ui->_tryoutObject = panel;
}

RespawnField* BuildRespawnScreen(GameObject* levelCanvas) {
    GameObject* screen = Panel(levelCanvas, "RespawnField");
    screen->SetActive(false);
    auto* counter = screen->AddComponent<RespawnCounter>();
    GameObject* background = Panel(screen, "Background");
    background->AddComponent<engine::Image>();
    background->SetActive(false);
    GameObject* killField = Panel(screen, "KillField");
    killField->SetActive(false);
    GameObject* ring = Panel(background, "Circle");
    counter->_circle = ring->AddComponent<engine::Image>();
    counter->_circle->raycastTarget = false;
    for (size_t i = 0; i < counter->_nums.size(); ++i) {
        GameObject* go = Panel(background, i == 0 ? "Num1" : "Num2");
        auto* num = go->AddComponent<CounterNum>();
        num->_text = go->AddComponent<engine::Text>();
        num->_text->fontSize = 200;
        num->_rectTransform = go->transform();
        go->SetActive(false);
        counter->_nums[i] = num;
    }
    counter->_levelSettings = Wiring::Find<LevelSettings>();
    auto* field = screen->AddComponent<RespawnField>();
    field->_counter = counter;
    field->_background = background;
    field->_killField = killField;
    screen->SetActive(true);
    return field;
}

}  // namespace Tolvern::Scenes
