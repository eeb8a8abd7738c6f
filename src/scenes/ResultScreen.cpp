/*
 * Builds the result screen's objects in code under a WinController's object and stores pointers to
 * them in the components that use them later. BuildResultNextButton comes first: it leaves its
 * canvas and button on the controller, where BuildResultScreen picks them up for the podium labels
 * and the WinField. BindResultScreenOffers needs that WinField, so it follows. Canvases, figures,
 * labels and cameras start switched off, and showing them is left to the components that receive
 * the pointers.
 */
#include "scenes/ResultScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "characters/CharacterIK.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "economy/LootboxDispenser.h"
#include "scenes/PreviewGuns.h"
#include "scenes/SceneWiring.h"
#include "ui/ADExt.h"
#include "ui/NameField.h"
#include "ui/WinController.h"
#include "ui/WinField.h"
#include "ui/hud/PresentCharacterSkin.h"
#include "ui/hud/WinCharacters.h"
#include "weapons/PreviewWeaponContainer.h"

namespace Tolvern::Scenes {

namespace {

// Makes a child that already carries a RectTransform, so callers fetch it with GetComponent and
// use it unchecked. `parent` is dereferenced and must not be null.
engine::GameObject* Under(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go;
}

}  // namespace

void BuildResultNextButton(WinController* result) {
    if (!result) return;
    // Above the level's and the menu's canvases, laid out on the 1920 x 1080 reference.
    engine::GameObject* canvasObject = Under(result->gameObject(), "Canvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* next = Under(canvasObject, "NextButton");
    auto* rect = next->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = {0, 160};
    rect->sizeDelta = {420, 160};
    next->AddComponent<engine::Image>();
    auto* button = next->AddComponent<engine::Button>();
    // The listener holds a handle, not the raw pointer, so a click that finds the controller gone
    // does nothing.
    engine::Handle<WinController> handle(result);
    button->onClick.AddPersistent(handle, std::function<void()>([handle] {
                                      if (WinController* w = handle.Get()) w->NextButton();
                                  }));
    // Button and canvas are switched off separately, so the button is visible only when both have
    // been activated.
    next->SetActive(false);
    result->_nextButton = next;
    result->_canvas = canvasObject;
    canvasObject->SetActive(false);
    // The field may not exist yet; BuildResultScreen then makes the same two links from the
    // controller's `_nextButton`. That one is the GameObject, while the field's member of the same
    // name is the Button component.
    if (WinField* field = result->_winField) {
        field->_nextButton = button;
        field->_nextButtonTransform = next->transform();
    }
}

namespace {

// A podium figure with its label on the screen's canvas.
WinCharacter* Figure(engine::GameObject* podium, engine::GameObject* canvas) {
    engine::GameObject* go = engine::GameObject::Create("WinCharacter");
    go->transform()->SetParent(podium->transform(), false);
    // Switched off before the components are added, so the figure is inactive while its pointers
    // are still being filled in.
    go->SetActive(false);
    auto* figure = go->AddComponent<WinCharacter>();
    engine::GameObject* bag = engine::GameObject::Create("Bag");
    bag->transform()->SetParent(go->transform(), false);
    figure->_bagRenderer = bag->AddComponent<engine::SkinnedMeshRenderer>();
    engine::GameObject* tank = engine::GameObject::Create("Liquid");
    tank->transform()->SetParent(go->transform(), false);
    figure->_liquidRenderer = tank->AddComponent<engine::MeshRenderer>();
    figure->_skin = go->AddComponent<PresentCharacterSkin>();
    figure->_weaponContainer = go->AddComponent<Weapon::PreviewWeaponContainer>();
    BuildPreviewGuns(figure->_weaponContainer);
    figure->_characterIK = go->AddComponent<CharacterIK>();
    // The label hangs on the canvas, not on the figure, so toggling the figure does not hide it;
    // `_info` is what joins the two.
    engine::GameObject* label = Under(canvas, "WinCharacterInfo");
    auto* info = label->AddComponent<WinCharacterInfo>();
    info->_rectTransform = label->GetComponent<engine::RectTransform>();
    info->_name = Under(label, "Name")->AddComponent<engine::Text>();
    info->_kills = Under(label, "Kills")->AddComponent<engine::Text>();
    info->_flag = Under(label, "Flag")->AddComponent<engine::Image>();
    info->_mvp = Under(label, "MVP");
    // Off on its own as well, so activating the label does not bring up the MVP mark with it.
    info->_mvp->SetActive(false);
    label->SetActive(false);
    figure->_info = info;
    return figure;
}

// Makes new figures on each call. Position and scale are only recorded in the slot; the figure's
// own transform is not moved here.
std::vector<CharacterSlotInfo> Layout(engine::GameObject* podium, engine::GameObject* canvas, int count) {
    std::vector<CharacterSlotInfo> slots;
    for (int i = 0; i < count; ++i) {
        CharacterSlotInfo slot;
        slot.CharacterSlot = Figure(podium, canvas);
        // Place 0 in the middle, the others to either side and a step back.
        const float side = static_cast<float>((i + 1) / 2) * (i % 2 ? -1.0f : 1.0f);
        // Integer division pairs the places: for i = 0 to 4, (i + 1) / 2 gives 0, 1, 1, 2, 2, and
        // odd places take the minus sign. So x runs 0, -1.4, 1.4, -2.8, 2.8 and z runs 0, 0.6,
        // 0.6, 1.2, 1.2. The label anchors follow the same `side`, at x 0, -300, 300, -600, 600.
        slot.Position = {side * 1.4f, 0, static_cast<float>((i + 1) / 2) * 0.6f};
        slot.Scale = i == 0 ? engine::Vector3(1.2f, 1.2f, 1.2f) : engine::Vector3(1, 1, 1);
        slot.InfoPosition = Under(canvas, "InfoPosition")->GetComponent<engine::RectTransform>();
        slot.InfoPosition->anchoredPosition = {side * 300, 260};
        slots.push_back(slot);
    }
    return slots;
}

}  // namespace

// Reuses a WinField that is already set, but makes a new podium and camera on each call, so run it
// once per controller.
void BuildResultScreen(WinController* result, LootboxDispenser* dispenser) {
    if (!result) return;
    engine::GameObject* root = result->gameObject();
    WinField* field = result->_winField ? result->_winField : root->AddComponent<WinField>();
    result->_winField = field;
    field->_lootboxDispenser = dispenser;
    if (result->_nextButton) {
        field->_nextButton = result->_nextButton->GetComponent<engine::Button>();
        field->_nextButtonTransform = result->_nextButton->transform();
    }
    engine::GameObject* podium = engine::GameObject::Create("Podium");
    podium->transform()->SetParent(root->transform(), false);
    auto* characters = podium->AddComponent<WinCharacters>();
    // If BuildResultNextButton has not run, the labels land on the root instead of the canvas.
    engine::GameObject* canvas = result->_canvas ? result->_canvas : root;
    // The layouts share no figures: 1 + 3 + 5 = 9 are made, each with its own label.
    characters->_1slots = Layout(podium, canvas, 1);
    characters->_3slots = Layout(podium, canvas, 3);
    characters->_5slots = Layout(podium, canvas, 5);
    result->_winCharacters = characters;
    engine::GameObject* camera = engine::GameObject::Create("WinCamera");
    camera->transform()->SetParent(root->transform(), false);
    result->_winCamera = camera->AddComponent<engine::Camera>();
    result->_winCamera->SetEnabled(false);
}

// `prompt` stays where it is and only receives pointers. The new objects go beside the result
// canvas, not inside it, so they can show whether or not that canvas is active.
void BuildNamePrompt(WinController* result, NameField* prompt) {
    if (!result || !prompt) return;
    engine::GameObject* root = engine::GameObject::Create("NamePrompt");
    root->transform()->SetParent(result->gameObject()->transform(), false);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetParent(root->transform(), false);
    camera->AddComponent<engine::Camera>();
    camera->SetActive(false);
    prompt->_camera = camera;
    // Above the result screen's canvas.
    engine::GameObject* canvas = Under(root, "Canvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 20;
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* input = Under(canvas, "NameInput");
    auto* inputRect = input->GetComponent<engine::RectTransform>();
    inputRect->anchoredPosition = {0, 80};
    inputRect->sizeDelta = {800, 120};
    input->AddComponent<engine::Image>();
    prompt->_inputField = input->AddComponent<engine::InputField>();
    prompt->_inputField->textComponent = input->AddComponent<engine::Text>();
    engine::GameObject* ok = Under(canvas, "OkButton");
    auto* okRect = ok->GetComponent<engine::RectTransform>();
    okRect->anchoredPosition = {0, -140};
    okRect->sizeDelta = {420, 160};
    ok->AddComponent<engine::Image>();
    prompt->_okButton = ok->AddComponent<engine::Button>();
    engine::Handle<NameField> handle(prompt);
    prompt->_okButton->onClick.AddPersistent(handle, std::function<void()>([handle] {
                                                 if (NameField* p = handle.Get()) p->OkButtonClicked();
                                             }));
    canvas->SetActive(false);
    prompt->_canvas = canvas;
    result->_nameField = prompt;
}

// Call after BuildResultScreen, which sets `_winField`. The ADExt is bound before the check on
// field and dispenser, so leaving the screen still asks for the advertisement when there is no box
// offer.
void BindResultScreenOffers(WinController* result, LootboxDispenser* dispenser, LevelController* levelController) {
    if (!result) return;
    auto* ads = result->gameObject()->AddComponent<ADExt>();
    ads->_levelController = levelController;
    Wiring::Bind<ADExt>(result->_onHidden, ads, [](ADExt* a) { a->TryShowInterstitialAD(); });
    WinField* field = result->_winField;
    if (!field || !dispenser) return;
    Wiring::Bind<WinField>(dispenser->OnShowLootBox, field, [](WinField* f) { f->TryAddLootBoxOrAD(); });
    // Closed while the screen shows (given up, or opened at once); a close that comes with the
    // screen's leaving leaves the button hidden.
    engine::Handle<WinController> screen(result);
    // Giving the box up while the screen shows brings the button back. Pressing next with the
    // offer open closes it too, but IsShown() is then false and the button stays hidden.
    Wiring::Bind<WinField>(dispenser->OnHideLootBox, field, [screen](WinField* f) {
        if (WinController* w = screen.Get(); w && w->IsShown()) f->ShowButton();
    });
}

}  // namespace Tolvern::Scenes
