#include "scenes/MatchHud.h"

#include "economy/LootCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/SceneWiring.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Templates.h"
#include "ui/Combo.h"
#include "ui/KillInfoField.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/hud/Lobby.h"
#include "ui/hud/PresentCharacterSkin.h"
#include "characters/CharacterIK.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "weapons/PreviewWeaponContainer.h"
#include "ui/hud/KillInfo.h"
#include "ui/hud/SkullAppear.h"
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

KillInfoDeadTMP* Plate(GameObject* row, const char* name) {
    GameObject* go = Panel(row, name);
    auto* plate = go->AddComponent<KillInfoDeadTMP>();
    plate->_deadBackground = go->GetComponent<engine::RectTransform>();
    plate->_deadImage = go->AddComponent<engine::Image>();
    plate->_deadImage->raycastTarget = false;
    plate->_deadName = Panel(go, "Name")->AddComponent<engine::Text>();
    plate->_deadName->fontSize = 12;
    return plate;
}

// A feed row: a canvas group over the victim's plate and, for a character row, the killer's.
template <class Row>
GameObject* MakeRow(const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->pivot = {1, 1};
    rect->sizeDelta = {260, 16};
    auto* row = go->AddComponent<Row>();
    row->_rectTransform = rect;
    row->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    row->_canvasGroup->blocksRaycasts = false;
    row->_lifeTime = 3;
    row->_hideDuration = 0.5f;
    row->_hideTime = 0.5f;
    row->_victimCharacter = Plate(go, "Victim");
    if constexpr (std::is_same_v<Row, CharacterKillInfo>) row->_killerCharacter = Plate(go, "Killer");
    return go;
}

PrepareCharacter* LobbySlot(GameObject* parent) {
    GameObject* go = Child(parent, "PrepareCharacter");
    auto* slot = go->AddComponent<PrepareCharacter>();
    slot->_character = Child(go, "Character");
    slot->_bagRenderer = Child(slot->_character, "Bag")->AddComponent<engine::SkinnedMeshRenderer>();
    slot->_liquidRenderer = Child(slot->_character, "Liquid")->AddComponent<engine::MeshRenderer>();
    slot->_prepareCharacterSkin = slot->_character->AddComponent<PresentCharacterSkin>();
    slot->_weaponContainer = slot->_character->AddComponent<Weapon::PreviewWeaponContainer>();
    slot->_characterIK = slot->_character->AddComponent<CharacterIK>();
    slot->_waitingIcon = Child(go, "Waiting");
    slot->_waitingIcon->AddComponent<PrepareLoading>()->_circleTransform = slot->_waitingIcon->transform();
    GameObject* info = Child(go, "Info");
    slot->_characterInfo = info->AddComponent<PrepareCharacterInfo>();
    slot->_characterInfo->_name = info->AddComponent<engine::Text>();
    slot->_characterInfo->_outline = Child(info, "Outline")->AddComponent<engine::Image>();
    slot->_characterInfo->_outline->SetEnabled(false);
    return slot;
}

LobbyWindow* Window(GameObject* parent, int teams, int perTeam) {
    GameObject* go = Child(parent, "LobbyWindow");
    auto* window = go->AddComponent<LobbyWindow>();
    GameObject* background = Child(go, "Background");
    window->_background = background->AddComponent<PrepareBackground>();
    for (int t = 0; t < teams; ++t) {
        window->_background->_planeRenderers.push_back(Child(background, "Plane")->AddComponent<engine::MeshRenderer>());
        GameObject* team = Child(go, "Team");
        LobbyWindow::TeamInfo info;
        for (int i = 0; i < perTeam; ++i) info.Characters.push_back(LobbySlot(team));
        window->Teams.push_back(info);
    }
    go->SetActive(false);
    return window;
}

}  // namespace

PrepareController* BuildLobby(GameObject* parent, const char* name, int perTeam) {
    GameObject* go = Child(parent, name);
    auto* prepare = go->AddComponent<PrepareController>();
    GameObject* lobby = Child(go, "PrepareCanvas");
    prepare->_prepareCanvas = lobby;
    prepare->_prepareCamera = Child(go, "PrepareCamera")->AddComponent<engine::Camera>();
    auto* characters = lobby->AddComponent<PrepareCharacters>();
    characters->_2teams = Window(lobby, 2, perTeam);
    characters->_3teams = Window(lobby, 3, perTeam);
    characters->_4teams = Window(lobby, 4, perTeam);
    characters->_10teams = Window(lobby, 10, 1);
    prepare->_prepareCharacters = characters;
    prepare->Enable(false);
    return prepare;
}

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

KillInfoField* BuildKillFeed(GameObject* levelCanvas) {
    engine::Templates::Register("KillInfoCharacterRow", [] { return MakeRow<CharacterKillInfo>("CharacterKillInfo"); });
    engine::Templates::Register("KillInfoTurretRow", [] { return MakeRow<TurretKillInfo>("TurretKillInfo"); });
    GameObject* go = Panel(levelCanvas, "KillInfoField");
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->anchoredPosition = {-20, -20};
    go->SetActive(false);
    auto* feed = go->AddComponent<KillInfoField>();
    feed->_charactersKillInfo._prefab = engine::Template("KillInfoCharacterRow");
    feed->_charactersKillInfo._count = 8;
    feed->_turretsKillInfo._prefab = engine::Template("KillInfoTurretRow");
    feed->_turretsKillInfo._count = 4;
    go->SetActive(true);
    return feed;
}

Combo* BuildCombo(GameObject* levelCanvas) {
    GameObject* go = Panel(levelCanvas, "Combo");
    go->SetActive(false);
    auto* combo = go->AddComponent<Combo>();
    combo->_comboTime = 1;
    combo->_speedToHide = 0.25f;  // a streak lasts 4 s after its last kill
    combo->_startTimePartToHide = 0.6f;
    combo->_finishTimePartToHide = 0.1f;
    combo->_splash1 = Panel(go, "Splash1")->AddComponent<engine::Image>();
    combo->_splash2 = Panel(go, "Splash2")->AddComponent<engine::Image>();
    combo->_localizationText = Panel(go, "LocalizationText")->AddComponent<engine::Text>();
    combo->_countKill_T = Panel(go, "CountKill")->AddComponent<engine::Text>();
    combo->_kill_T = Panel(go, "Kill")->AddComponent<engine::Text>();
    combo->_godLike_T = Panel(go, "GodLike")->AddComponent<engine::Text>();
    for (engine::Image*& skull : combo->_skulls) {
        skull = Panel(go, "Skull")->AddComponent<engine::Image>();
        skull->raycastTarget = false;
    }
    GameObject* skullsObject = Panel(go, "Skulls");
    auto* skulls = skullsObject->AddComponent<SkullAppear>();
    skulls->_slotParent = skullsObject->transform();
    for (int i = 0; i < SkullAppear::kSlots - 1; ++i) {
        GameObject* slot = Panel(skullsObject, "Skull");
        skulls->_rectTransforms.push_back(slot->transform());
        auto* image = slot->AddComponent<engine::Image>();
        image->raycastTarget = false;
        skulls->_skullImages.push_back(image);
        skulls->_sounds.push_back(slot->AddComponent<engine::AudioSource>());
        slot->SetActive(false);
    }
    combo->_skullAppear = skulls;
    go->SetActive(true);
    return combo;
}

}  // namespace Tolvern::Scenes
