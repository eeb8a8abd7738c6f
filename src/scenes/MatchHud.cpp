/*
 * Builds the match HUD, settings window and lobby as object trees in code: the builders create
 * child objects, add components and store pointers between them. Most hand back the main
 * component; BuildHud stores its results in the given UIController instead. Small helpers make the
 * repeated parts, such as digits, feed plates, lobby slots and switches. Some objects are switched
 * off while they are wired and on again at the end, so the order of the SetActive calls matters. A
 * few builders also look up components elsewhere in the scene, so those have to exist beforehand
 * for the link to be made.
 */
#include "scenes/MatchHud.h"

#include "economy/LootCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/PreviewGuns.h"
#include "scenes/SceneWiring.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Templates.h"
#include "ui/Combo.h"
#include "ui/KillInfoField.h"
#include "ui/LevelSettings.h"
#include "ui/WarningArrow.h"
#include "ui/hud/HealthController.h"
#include "ui/menus/SliderClick.h"
#include "characters/Input/InputInit.h"
#include "ui/PrepareController.h"
#include "ui/hud/Lobby.h"
#include "ui/hud/PresentCharacterSkin.h"
#include "characters/CharacterIK.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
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

// The RectTransform goes on before the object is returned, which is why callers use GetComponent
// for it without a null check.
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
    // Zero scale keeps the digit out of sight while its object stays active, so its component can
    // still run.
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
    // Anchors and pivot all sit at the top right corner, so a row at position zero hangs from its
    // parent's corner and reaches 260 to the left and 16 down.
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->pivot = {1, 1};
    rect->sizeDelta = {260, 16};
    auto* row = go->AddComponent<Row>();
    row->_rectTransform = rect;
    row->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    // The group covers the whole row, including the name texts, whose own raycast setting is left
    // alone.
    row->_canvasGroup->blocksRaycasts = false;
    row->_lifeTime = 3;
    row->_hideDuration = 0.5f;
    row->_hideTime = 0.5f;
    row->_victimCharacter = Plate(go, "Victim");
    // The compile-time test drops this assignment for other row types, so a Row without a
    // _killerCharacter field still compiles; a plain if would not allow that.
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
    // The guns are built into the container, so it has to be on the figure first.
    BuildPreviewGuns(slot->_weaponContainer);
    slot->_characterIK = slot->_character->AddComponent<CharacterIK>();
    slot->_waitingIcon = Child(go, "Waiting");
    slot->_waitingIcon->AddComponent<PrepareLoading>()->_circleTransform = slot->_waitingIcon->transform();
    // The name bar over the figure, fitted to the name; its outline marks the player's slot.
    GameObject* info = Child(go, "Info");
    auto* bar = info->AddComponent<PrepareInfoBar>();
    GameObject* name = Child(info, "Name");
    bar->_name = name->AddComponent<engine::Text>();
    bar->_nameTransform = name->transform();
    GameObject* flag = Child(info, "Flag");
    bar->_flag2 = flag->AddComponent<engine::MeshRenderer>();
    // Each flag gets a Material of its own, so a change made through one slot's material does not
    // show on the flags of the others.
    bar->_flag2->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    bar->_flagTransform = flag->transform();
    bar->_backgroundTransform = Child(info, "Background")->transform();
    bar->_outline2 = Child(info, "Outline");
    // Off by default, so a slot carries no mark until something turns its outline on.
    bar->_outline2->SetActive(false);
    slot->_characterInfo = bar;
    return slot;
}

// Makes one window with `teams` background planes and `teams` times `perTeam` slots: 4 teams of 5
// give 4 planes and 20 slots. The team count also picks the background type, with 10 as the
// special case.
LobbyWindow* Window(GameObject* parent, int teams, int perTeam) {
    GameObject* go = Child(parent, "LobbyWindow");
    auto* window = go->AddComponent<LobbyWindow>();
    GameObject* background = Child(go, "Background");
    if (teams == 10) {
        // The royal battle's lobby, one player a team, over a backdrop of its own.
        auto* royal = background->AddComponent<BR_PrepareBackground>();
        royal->_bgRenderer = Child(background, "Backdrop")->AddComponent<engine::MeshRenderer>();
        royal->_bgRenderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        // Both branches must set _background before the loop below, which adds each team's plane
        // to it.
        window->_background = royal;
    } else {
        window->_background = background->AddComponent<PrepareBackground>();
    }
    for (int t = 0; t < teams; ++t) {
        auto* plane = Child(background, "Plane")->AddComponent<engine::MeshRenderer>();
        plane->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        window->_background->_planeRenderers.push_back(plane);
        GameObject* team = Child(go, "Team");
        LobbyWindow::TeamInfo info;
        // The slots go into the local TeamInfo before it is pushed, because push_back stores a
        // copy; slots added to `info` afterwards would not reach the window.
        for (int i = 0; i < perTeam; ++i) info.Characters.push_back(LobbySlot(team));
        window->Teams.push_back(info);
    }
    // Windows start hidden, since a lobby holds several of them and shows the one that fits the
    // match.
    go->SetActive(false);
    return window;
}

}  // namespace

namespace {

SliderClick* Switch(GameObject* parent, const char* name, engine::Vector2 position) {
    GameObject* go = Panel(parent, name);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = {300, 110};
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* slider = go->AddComponent<SliderClick>();
    slider->_leftButtonPosition = Panel(go, "Left")->GetComponent<engine::RectTransform>();
    // The two ends lie 70 either side of the centre; in a switch 300 wide that leaves 80 between
    // each end point and the nearer edge.
    slider->_leftButtonPosition->anchoredPosition = {-70, 0};
    slider->_rightButtonPosition = Panel(go, "Right")->GetComponent<engine::RectTransform>();
    slider->_rightButtonPosition->anchoredPosition = {70, 0};
    GameObject* knob = Panel(go, "Knob");
    slider->_button = knob->GetComponent<engine::RectTransform>();
    slider->_buttonImage = knob->AddComponent<engine::Image>();
    // The knob ignores raycasts so that a tap on it lands on the switch's own image, which sits
    // beside the Button.
    slider->_buttonImage->raycastTarget = false;
    // The callback captures a handle and tests it at each press, so a press after the slider is
    // gone does nothing instead of using a stale pointer.
    engine::Handle<SliderClick> handle(slider);
    button->onClick.AddPersistent(handle, std::function<void()>([handle] {
                                      if (SliderClick* s = handle.Get()) s->OnClick();
                                  }));
    return slider;
}

}  // namespace

// Adds the component to the object it is given, then builds icon, background and field beneath it.
// All three children start off, while the active state of settingsObject itself is left to the
// caller.
LevelSettings* BuildLevelSettings(GameObject* settingsObject) {
    auto* settings = settingsObject->AddComponent<LevelSettings>();
    engine::Handle<LevelSettings> handle(settings);
    GameObject* icon = Panel(settingsObject, "Icon");
    auto* iconRect = icon->GetComponent<engine::RectTransform>();
    iconRect->anchorMin = iconRect->anchorMax = {1, 1};
    // Measured from the top right corner, this puts the icon 80 in from the right and 80 down.
    iconRect->anchoredPosition = {-80, -80};
    icon->AddComponent<engine::Image>();
    icon->AddComponent<engine::Button>()->onClick.AddPersistent(handle, std::function<void()>([handle] {
                                                                     if (LevelSettings* s = handle.Get()) s->Open();
                                                                 }));
    icon->SetActive(false);
    settings->_icon = icon;
    GameObject* background = Panel(settingsObject, "Background");
    auto* backgroundRect = background->GetComponent<engine::RectTransform>();
    backgroundRect->anchorMin = {0, 0};
    backgroundRect->anchorMax = {1, 1};
    // With the anchors at opposite corners, a zero sizeDelta makes the background exactly as large
    // as its parent at any resolution.
    backgroundRect->sizeDelta = {0, 0};
    background->AddComponent<engine::Image>();
    background->SetActive(false);
    settings->_background = background;
    GameObject* field = Panel(settingsObject, "SettingField");
    field->GetComponent<engine::RectTransform>()->sizeDelta = {800, 600};
    // Each switch is 110 high, so at 100 and -100 they cover 45 to 155 and -155 to -45, which
    // leaves a gap of 90 between them.
    settings->_soundSliderClick = Switch(field, "Sound", {0, 100});
    settings->_vibrateSliderClick = Switch(field, "Vibration", {0, -100});
    GameObject* exit = Panel(field, "Exit");
    // The field reaches 400 to the right and 300 up from its centre, so the button's position is
    // 50 in from both edges of the corner.
    exit->GetComponent<engine::RectTransform>()->anchoredPosition = {350, 250};
    exit->AddComponent<engine::Image>();
    settings->_exitButton = exit->AddComponent<engine::Button>();
    settings->_exitButton->onClick.AddPersistent(handle, std::function<void()>([handle] {
                                                      if (LevelSettings* s = handle.Get()) s->CloseWindow();
                                                  }));
    field->SetActive(false);
    settings->_settingField = field;
    // Makes the link only if an InputInit with its _joystick set can be found at this moment.
    // BuildMatchPlayer creates one, so it has to run earlier; in a match without a player _input
    // keeps its default.
    if (auto* input = Wiring::Find<InputInit>(); input && input->_joystick) settings->_input = input->_joystick;
    return settings;
}

WarningArrow* BuildWarningArrow(GameObject* levelCanvas) {
    GameObject* go = Panel(levelCanvas, "WarningArrow");
    auto* arrow = go->AddComponent<WarningArrow>();
    // The canvas object needs a RectTransform of its own, or the arrow is left with a null canvas
    // here.
    arrow->_canvasTransform = levelCanvas->GetComponent<engine::RectTransform>();
    arrow->_recttransform = go->GetComponent<engine::RectTransform>();
    arrow->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    // The arrow is hidden through alpha and not by switching the object off, so its component
    // stays active and can raise the alpha later.
    arrow->_canvasGroup->alpha = 0;
    arrow->_canvasGroup->blocksRaycasts = false;
    GameObject* image = Panel(go, "Arrow");
    image->AddComponent<engine::Image>()->raycastTarget = false;
    arrow->_arrowTransform = image->GetComponent<engine::RectTransform>();
    arrow->_showOffset = 20;
    return arrow;
}

HealthController* BuildHealthBar(GameObject* levelCanvas) {
    GameObject* go = Panel(levelCanvas, "HealthBar");
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    // Offsets count from the top left corner. With the pivot at the centre, a bar 400 wide runs
    // from 60 to 460 across and from 40 to 80 down.
    rect->anchoredPosition = {260, -60};
    rect->sizeDelta = {400, 40};
    // The trail behind the fast fill.
    auto fill = [go](const char* name) {
        GameObject* part = Panel(go, name);
        auto* partRect = part->GetComponent<engine::RectTransform>();
        partRect->anchorMin = {0, 0};
        partRect->anchorMax = {1, 1};
        partRect->sizeDelta = {0, 0};
        auto* image = part->AddComponent<engine::Image>();
        image->raycastTarget = false;
        return image;
    };
    auto* bar = go->AddComponent<HealthController>();
    // Later siblings draw on top, so Slow has to be created before Fast. After a drop from 1 to
    // 0.85 the trail then shows only in the strip between the two values; in the other order it
    // would cover the fast fill until it caught up.
    bar->_slowFrame = fill("Slow");
    bar->_fastFrame = fill("Fast");
    // Red when low, through yellow, to green when full.
    bar->_gradient.SetKeys({{engine::Color(0.9f, 0.2f, 0.2f, 1), 0}, {engine::Color(1, 0.85f, 0.2f, 1), 0.5f},
                            {engine::Color(0.3f, 0.85f, 0.3f, 1), 1}},
                           {{1, 0}, {1, 1}});
    return bar;
}

// Builds the four windows up front. With `perTeam` at 5 they hold 10, 15, 20 and 10 slots, because
// the last one has one slot a team whatever `perTeam` is.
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
    // Comes last, once the canvas, camera and characters have been assigned, so the controller is
    // switched off with its references in place.
    prepare->Enable(false);
    return prepare;
}

void BuildHud(GameObject* levelCanvas, UIController* ui) {
    // With either argument null nothing is built and `ui` keeps its fields as they were.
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
    // A child of the canvas and not of the bar, so the countdown does not vanish when barObject is
    // switched off below.
    GameObject* countdown = Panel(levelCanvas, "CountDown");
    bar->_countDown = countdown->AddComponent<CountDown>();
    // A braced list is evaluated left to right, so Num1 is always created before Num2.
    bar->_countDown->_nums = {Digit(countdown, "Num1"), Digit(countdown, "Num2")};
    ui->_progressBar = bar;
    ui->_progressBarObject = barObject;
    barObject->SetActive(false);

    GameObject* tryout = Panel(levelCanvas, "TryoutPanel");
    // Switched off before the component is added, so its Awake waits for the first activation,
    // when the image, buttons and catalogue are already set.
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
    // Stores a pointer into the catalogue, not a copy, so the catalogue must outlive the panel; if
    // none is found LootDbs keeps its default.
    if (auto* loot = Wiring::Find<LootCatalogueAsset>(); loot && loot->catalogue) panel->LootDbs = &loot->catalogue->DB();
    ui->_tryoutObject = panel;
}

RespawnField* BuildRespawnScreen(GameObject* levelCanvas) {
    GameObject* screen = Panel(levelCanvas, "RespawnField");
    // Kept off until the end, so that neither the counter nor the field wakes with its references
    // still empty.
    screen->SetActive(false);
    auto* counter = screen->AddComponent<RespawnCounter>();
    GameObject* background = Panel(screen, "Background");
    background->AddComponent<engine::Image>();
    background->SetActive(false);
    GameObject* killField = Panel(screen, "KillField");
    killField->SetActive(false);
    // Ring and digits hang under the background, so hiding that one object hides them all; the
    // ring is made first and lies behind the digits.
    GameObject* ring = Panel(background, "Circle");
    counter->_circle = ring->AddComponent<engine::Image>();
    counter->_circle->raycastTarget = false;
    for (size_t i = 0; i < counter->_nums.size(); ++i) {
        GameObject* go = Panel(background, i == 0 ? "Num1" : "Num2");
        auto* num = go->AddComponent<CounterNum>();
        num->_text = go->AddComponent<engine::Text>();
        num->_text->fontSize = 200;
        num->_rectTransform = go->transform();
        // Each digit has its own active flag, so turning the background on does not by itself show
        // a number.
        go->SetActive(false);
        counter->_nums[i] = num;
    }
    // Finds only settings that already exist, so BuildLevelSettings has to come before this
    // builder for the counter to get them.
    counter->_levelSettings = Wiring::Find<LevelSettings>();
    auto* field = screen->AddComponent<RespawnField>();
    field->_counter = counter;
    field->_background = background;
    field->_killField = killField;
    // Wakes the screen with its wiring complete; background and kill panel keep their own off
    // state, so nothing is visible yet.
    screen->SetActive(true);
    return field;
}

KillInfoField* BuildKillFeed(GameObject* levelCanvas) {
    // Both row templates are registered ahead of the engine::Template calls below that refer to
    // them by name, so the strings must match exactly.
    engine::Templates::Register("KillInfoCharacterRow", [] { return MakeRow<CharacterKillInfo>("CharacterKillInfo"); });
    engine::Templates::Register("KillInfoTurretRow", [] { return MakeRow<TurretKillInfo>("TurretKillInfo"); });
    GameObject* go = Panel(levelCanvas, "KillInfoField");
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->anchoredPosition = {-20, -20};
    // On an active object AddComponent would wake the feed at once, before its pools have a prefab
    // and a count.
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
    // Draining 1 at 0.25 a second takes 1 / 0.25 = 4 seconds, so a change to either value changes
    // how long a streak lasts.
    combo->_comboTime = 1;
    combo->_speedToHide = 0.25f;  // a streak lasts 4 s after its last kill
    combo->_startTimePartToHide = 0.6f;
    combo->_finishTimePartToHide = 0.1f;
    // The splashes only decorate: taps go through them to the sticks and the settings icon.
    combo->_splash1 = Panel(go, "Splash1")->AddComponent<engine::Image>();
    combo->_splash1->raycastTarget = false;
    combo->_splash2 = Panel(go, "Splash2")->AddComponent<engine::Image>();
    combo->_splash2->raycastTarget = false;
    combo->_localizationText = Panel(go, "LocalizationText")->AddComponent<engine::Text>();
    combo->_countKill_T = Panel(go, "CountKill")->AddComponent<engine::Text>();
    combo->_kill_T = Panel(go, "Kill")->AddComponent<engine::Text>();
    combo->_godLike_T = Panel(go, "GodLike")->AddComponent<engine::Text>();
    // The loop variable is a reference to the stored pointer; without the & the images would be
    // created but the combo's own entries would stay unset.
    for (engine::Image*& skull : combo->_skulls) {
        skull = Panel(go, "Skull")->AddComponent<engine::Image>();
        skull->raycastTarget = false;
    }
    GameObject* skullsObject = Panel(go, "Skulls");
    auto* skulls = skullsObject->AddComponent<SkullAppear>();
    skulls->_slotParent = skullsObject->transform();
    // Makes one slot fewer than kSlots. The three lists grow together, so index i means the same
    // slot in each; a push skipped in one of them would shift its later entries.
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
    // Activated last, so the combo and its SkullAppear wake with all images, texts and slots
    // assigned.
    go->SetActive(true);
    return combo;
}

}  // namespace Tolvern::Scenes
