/*
 * Builds the loot box area in code: the lights, the card reveal overlay, the roulette, three boxes
 * and the cloth-box button on the menu, joined by assigning component fields directly. Content
 * loaded from the loot catalogue comes first, because the settings, clips and loot groups are read
 * from it. The shooter and the roulette initializer precede the boxes, which take pointers to
 * both, and the container follows the boxes, so references back to it are filled in last.
 * Afterwards the accept buttons close the box through the container, and taps on the reveal's back
 * panel ask the shooter for the next card. Camera and menu inputs may be null, and what depends on
 * them is then left out or left null.
 */
#include "scenes/LootBoxScene.h"

#include <memory>
#include <string>

#include "core/MainMenu.h"
#include "economy/LootContainer.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/BoxContent.h"
#include "economy/boxes/BoxSceneProps.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBox.h"
#include "economy/boxes/LootBoxAnimator.h"
#include "economy/boxes/Roulette.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/SceneWiring.h"
#include "scenes/SoundBank.h"
#include "ui/localisation/TextEvents.h"
#include "ui/tutorial/Tutorial.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using Wiring::Child;

// The content of the run, kept with the box area (its groups point at the catalogue's loots).
class BoxContentAsset : public engine::Behaviour {
public:
    // Sole owner of the loaded content. The boxes are wired with what it hands out, so it sits on
    // the area, their parent, to last as long as they do.
    std::unique_ptr<BoxContent> content;
};

// Returns the Image rather than the object, so a caller that needs the object or its RectTransform
// goes through gameObject(). The RectTransform is added before the Image.
engine::Image* ImageChild(GameObject* parent, const char* name) {
    GameObject* go = Child(parent, name);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Image>();
}

// Text counterpart of ImageChild, with the same order of components.
engine::Text* TextChild(GameObject* parent, const char* name) {
    GameObject* go = Child(parent, name);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Text>();
}

// A clip the content lacks is skipped silently, so the animation simply ends up without that name.
void AddClip(engine::Animation* animation, const BoxContent& content, const char* name) {
    if (const engine::AnimationClip* clip = content.Clip(name)) animation->AddClip(*clip);
}

// One reveal card: the card, its renderer, its flip clip and the flip's camera-shake event.
// Everything visible sits under the first child, which the grid layout scales.
GameObject* BuildRevealCard(const engine::AnimationClip& flip) {
    // The object carries the template's own name; the scene renames the copies it puts in the
    // pool.
    GameObject* root = GameObject::Create(kBoxRevealCardTemplate);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {300, 420};
    GameObject* visual = Child(root, "Visual");
    visual->AddComponent<engine::RectTransform>();
    auto* animation = root->AddComponent<engine::Animation>();
    // The Animation sits on the root, not on the visual child, and both the renderer and the card
    // below are given this same component.
    animation->AddClip(flip);
    auto* renderer = root->AddComponent<CardRenderer>();
    renderer->_animation = animation;
    renderer->_rarnessCardImage = ImageChild(visual, "Rarity");
    renderer->_itemView = ImageChild(visual, "Item");
    renderer->_secredSideObject = Child(visual, "Back");
    renderer->_infoTextStatic = TextChild(visual, "Name");
    renderer->_cardsCount = TextChild(visual, "Count");
    renderer->_centralCardCount = TextChild(visual, "Coins");
    renderer->_imageNew = Child(visual, "New");
    renderer->_fillGroup = Child(visual, "Fill");
    // Anchors at the parent's two corners with a zero sizeDelta make the bar exactly as large as
    // the Fill group, whatever size that group has.
    auto* bar = ImageChild(renderer->_fillGroup, "Bar");
    auto* barRect = bar->gameObject()->GetComponent<engine::RectTransform>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 1};
    barRect->sizeDelta = {0, 0};
    renderer->_filledImage = bar;
    renderer->_cardCount_T = TextChild(renderer->_fillGroup, "Cards");
    // The name, both counts and the "New" mark start hidden. The back, the rarity and item images
    // and the fill group are left active.
    for (GameObject* go : {renderer->_infoTextStatic->gameObject(), renderer->_cardsCount->gameObject(),
                           renderer->_centralCardCount->gameObject(), renderer->_imageNew})
        go->SetActive(false);
    // The card drives the same renderer and animation that were filled in above, so these have to
    // exist before it is wired.
    auto* card = root->AddComponent<Card>();
    card->_sounds = SoundBank::Current();
    card->_cardRenderer = renderer;
    card->_animation = animation;
    root->AddComponent<UICardAnimationEvent>();
    // The listener captures the card as a plain pointer. Button and card are components of the
    // same root, so the listener belongs to the object it calls.
    root->AddComponent<engine::Button>()->onClick.AddListener([card] { card->OnButtonClick(); });
    return root;
}

// Builds one box under the area from the settings at `index`. The index also picks the class, so
// the order of the boxes in the content and the branch near the end have to agree.
// `cameraAnimation` may be null, when the scene has no loot camera.
LootBox* BuildBox(GameObject* area, int index, BoxContent& content, CardShooter* shooter,
                  SpinRoulette::SpinInitializer* spin, engine::Animation* cameraAnimation) {
    const BoxGroupSettings& settings = content.Box(index);
    GameObject* go = Child(area, settings.box.c_str());
    auto* container = go->AddComponent<LootContainer>();
    // Settings name a group; the content resolves that name to the group itself, and the weights
    // come straight from the same settings entry.
    container->_lootGroupDB = content.Group(settings.group);
    container->_lootWeight = settings.weights;
    auto* fixed = go->AddComponent<NotRepeatableItemContainer>();
    // These three loots are the same for all the boxes, as they come from the content as a whole
    // and not from this box's settings.
    fixed->_healtSO = content.Health();
    fixed->_moneySO = content.Money();
    fixed->_clothLootboxSO = content.ClothToken();

    // The model: walls, flip-book, smoke and the parts hidden when it breaks.
    const BoxSceneSettings& scene = content.Scene();
    GameObject* walls = Child(go, "Walls");
    auto* shape = walls->AddComponent<ShapeTransmutation>();
    std::vector<ExtendBox*> pieces;
    // One wall piece is made per entry of wallPieces, and the entry is that piece's move
    // direction. An empty list gives a box without wall pieces, and the animator then receives an
    // empty list too.
    for (size_t i = 0; i < scene.wallPieces.size(); ++i) {
        GameObject* piece = Child(walls, ("Wall" + std::to_string(i)).c_str());
        auto* mesh = piece->AddComponent<engine::MeshRenderer>();
        // A separate material per piece, so changing the look of one piece leaves the others as
        // they are.
        mesh->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        auto* extend = piece->AddComponent<ExtendBox>();
        extend->_meshRenderer = mesh;
        extend->_directionMove = scene.wallPieces[i];
        pieces.push_back(extend);
    }
    (void)shape;
    GameObject* flip = Child(go, "FlipBook");
    // Frames are created hidden, and before the FrameMeshAnimator is added to their parent. A
    // count of 0 creates none.
    for (int i = 0; i < scene.flipBookFrames; ++i) Child(flip, ("Frame" + std::to_string(i)).c_str())->SetActive(false);
    auto* flipBook = flip->AddComponent<FrameMeshAnimator>();
    auto* smoke = Child(go, "Smoke")->AddComponent<engine::ParticleSystem>();
    // The smoke neither starts by itself nor repeats: it waits for a play call and then runs once.
    smoke->main.playOnAwake = false;
    smoke->main.loop = false;
    GameObject* lid = Child(go, "Lid");

    auto* animator = go->AddComponent<engine::Animator>();
    // Without an "Open" clip the animator is still created and handed on, but has no "Open" state.
    if (const engine::AnimationClip* open = content.Clip("Open")) animator->AddState("Open", *open);
    auto* boxAnimator = go->AddComponent<LootBoxAnimator>();
    // The box animator is the meeting point of the box's own parts (walls, smoke, flip-book, lid)
    // and the shared ones (shooter, roulette, camera shake). Its container is not known yet and is
    // set by BuildLootBoxScene.
    boxAnimator->_shootCard = shooter;
    boxAnimator->_spinInitializer = spin;
    boxAnimator->_cameraAnimation = cameraAnimation;
    boxAnimator->_smoke = smoke;
    boxAnimator->_frameMeshAnimator = flipBook;
    boxAnimator->_walls = walls->transform();
    boxAnimator->_extendBoxes = pieces;
    boxAnimator->_itemsToHide = {lid};
    boxAnimator->_animator = animator;

    LootBox* box = nullptr;
    // Index 0 is the gun box, 1 the skin box, and any other index the large box. The skin box
    // alone gets the roulette initializer and the box animator in fields of its own.
    if (index == 0)
        box = go->AddComponent<GunLootbox>();
    else if (index == 1) {
        auto* skin = go->AddComponent<SkinLootbox>();
        skin->_spinInitializer = spin;
        skin->_lootBoxAnimator = boxAnimator;
        box = skin;
    } else
        box = go->AddComponent<LargeLootbox>();
    // These fields belong to the common base, so they are set once here for whichever class was
    // chosen.
    box->_boxAnimator = boxAnimator;
    box->_cardShooter = shooter;
    box->_notRepeatableItemContainer = fixed;
    box->_lootContainer = container;
    return box;
}

}  // namespace

// Returns null when there is no catalogue or its content does not load; otherwise the container
// that runs the boxes. `lootBoxScene` must be set, since the whole area is built under it.
BoxContainer* BuildLootBoxScene(const LootBoxSceneInputs& in) {
    auto* catalogueAsset = engine::FindObjectOfType<LootCatalogueAsset>(true);
    if (!catalogueAsset || !catalogueAsset->catalogue) {
        engine::Debug::LogError("Loot boxes: no loot catalogue, the menu has no boxes");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<BoxContent> loaded = BoxContent::Load(*catalogueAsset->catalogue, error);
    // Leaving here, before the first component is added, keeps the area untouched after a failed
    // load.
    if (!loaded) return nullptr;
    GameObject* area = in.lootBoxScene;
    auto* asset = area->AddComponent<BoxContentAsset>();
    // The move hands over the pointer while the BoxContent itself stays where it is, so the
    // reference taken next stays good for the rest of the build.
    asset->content = std::move(loaded);
    BoxContent& content = *asset->content;
    const BoxSceneSettings& scene = content.Scene();

    // Registered once: a later build finds the name taken and reuses the first template. The clip
    // is captured by value, so the template does not depend on the content of the scene that
    // registered it.
    if (!engine::Templates::Has(kBoxRevealCardTemplate)) {
        engine::AnimationClip flip = *content.Clip("CardFlip");
        engine::Templates::Register(kBoxRevealCardTemplate, [flip] { return BuildRevealCard(flip); });
    }

    // The box scene's camera clips.
    engine::Animation* cameraAnimation = nullptr;
    // Without a loot camera the animation stays null, and the boxes and the shooter are given that
    // null.
    if (in.lootCamera) {
        cameraAnimation = in.lootCamera->gameObject()->AddComponent<engine::Animation>();
        AddClip(cameraAnimation, content, "CameraShake");
        AddClip(cameraAnimation, content, "LittleShake");
    }

    // Lights.
    GameObject* lights = Child(area, "Lights");
    auto* light = lights->AddComponent<LightSettings>();
    light->_waterPlane = Child(lights, "WaterPlane");
    light->_normalDirectionLight = Child(lights, "NormalLight");
    light->_boxDirectionLight = Child(lights, "BoxLight");
    // The area starts under the normal light; the box light stays off until the box scene is
    // shown.
    light->_boxDirectionLight->SetActive(false);
    light->_lootboxSceneCamera = in.lootCamera;
    light->_upperLightMeshRenderer = Child(lights, "UpperLight")->AddComponent<engine::Image>();
    light->_sceneMaterials.push_back(std::make_shared<engine::Material>(nullptr));
    light->_boxSceneAmbientColor = scene.boxSceneAmbient;
    // The weapon and cloth looks each take a camera and an upper-light colour from the settings;
    // the third member keeps its default value.
    light->_weaponLightColor = LightSettingColors{scene.weaponCamera, scene.weaponUpper, {}};
    light->_clothLightColor = LightSettingColors{scene.clothCamera, scene.clothUpper, {}};
    // Stays null without a menu camera, and the container receives it as it is.
    CameraView* cameraView = nullptr;
    if (in.menuCamera) {
        cameraView = lights->AddComponent<CameraView>();
        cameraView->_cameratransform = in.menuCamera->transform();
        cameraView->_camera = in.menuCamera;
    }

    // The reveal overlay.
    GameObject* overlay = Child(area, "BoxReveal");
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 5;
    overlay->AddComponent<engine::GraphicRaycaster>();
    overlay->SetActive(false);  // built before its creation step runs
    auto* shooter = overlay->AddComponent<CardShooter>();
    shooter->_cardInstance = engine::Template(kBoxRevealCardTemplate);
    shooter->_backPanel = ImageChild(overlay, "BackPanel");
    // The panel starts fully transparent and, with raycastTarget off below, lets taps through.
    // Panel and catcher are the same image.
    shooter->_backPanel->color.a = 0;
    shooter->_backPanelCatcher = shooter->_backPanel;
    shooter->_backPanel->raycastTarget = false;
    // The skull and the shine only decorate: taps go through them.
    shooter->_skull = ImageChild(overlay, "Skull");
    shooter->_skull->raycastTarget = false;
    shooter->_shine = ImageChild(overlay, "Shine");
    shooter->_shine->raycastTarget = false;
    shooter->_startPosition = Child(overlay, "Start")->transform();
    shooter->_startPosition->SetLocalPosition({0, -600, 0});
    shooter->_oneCardPosition = Child(overlay, "OneCard")->transform();
    // Three places in a row, centred on the overlay: (i - 1) * 380 gives x = -380, 0 and 380 for i
    // = 0, 1 and 2. They are pushed in that order, left to right.
    for (int i = 0; i < 3; ++i) {
        GameObject* p = Child(overlay, ("Card" + std::to_string(i)).c_str());
        p->transform()->SetLocalPosition({(static_cast<float>(i) - 1) * 380, 0, 0});
        shooter->_cardPositions.push_back(p->transform());
    }
    GameObject* multi = Child(overlay, "MultiCards");
    shooter->_multiCardContent = multi->transform();
    GameObject* pool = Child(multi, "Pool");
    // The rows are 440 apart, from 220 to -220, which is 20 more than the 420 height of a reveal
    // card.
    Child(multi, "Row0")->transform()->SetLocalPosition({0, 220, 0});
    Child(multi, "Row1")->transform()->SetLocalPosition({0, -220, 0});
    // The pool is filled up front from the template registered above, so that registration has to
    // come first. The new names tell the copies apart: PoolCard0, PoolCard1 and so on.
    for (int i = 0; i < scene.multiCardPool; ++i) {
        GameObject* c = engine::Instantiate(engine::Template(kBoxRevealCardTemplate), pool->transform());
        c->SetName("PoolCard" + std::to_string(i));
    }
    // Buttons start hidden and without a listener. The two accept buttons get theirs near the end,
    // once the container they call exists.
    auto makeButton = [&](const char* name) {
        GameObject* go = Child(overlay, name);
        go->AddComponent<engine::RectTransform>()->sizeDelta = {360, 140};
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        go->SetActive(false);
        return go;
    };
    shooter->_acceptButtonRight = makeButton("AcceptRight");
    shooter->_acceptButtonCenter = makeButton("AcceptCenter");
    // Both accept buttons share the height y = -420; the right one is moved 700 along x. The
    // get-again button keeps the position it was created with.
    shooter->_acceptButtonCenter->transform()->SetLocalPosition({0, -420, 0});
    shooter->_acceptButtonRight->transform()->SetLocalPosition({700, -420, 0});
    shooter->_getAgainButton = makeButton("GetAgain");

    // The roulette panel: the initializer under the panel, the spinner holding the cards.
    GameObject* roulettePanel = Child(area, "Roulette");
    roulettePanel->AddComponent<engine::RectTransform>();
    auto* scaler = roulettePanel->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    GameObject* initializerObject = Child(roulettePanel, "SpinInitializer");
    initializerObject->AddComponent<engine::RectTransform>();
    GameObject* strip = Child(initializerObject, "Strip");
    strip->AddComponent<engine::RectTransform>();
    // Collected in strip order and handed to the initializer below, so index i here is the object
    // SpinCard i.
    std::vector<SpinRoulette::Card*> rouletteCards;
    for (int i = 0; i < scene.rouletteCards; ++i) {
        GameObject* c = Child(strip, ("SpinCard" + std::to_string(i)).c_str());
        // The width comes from the scene settings, while the height is fixed at 300.
        c->AddComponent<engine::RectTransform>()->sizeDelta = {scene.rouletteCardWidth, 300};
        auto* view = c->AddComponent<SpinRoulette::CardView>();
        view->_shine = ImageChild(c, "Shine");
        view->_shine->gameObject()->SetActive(false);
        view->_cardImage = ImageChild(c, "Frame");
        view->_skinImage = ImageChild(c, "Skin");
        GameObject* label = Child(c, "Name");
        label->AddComponent<engine::Text>();
        view->_name = label->AddComponent<DynamicTextEvent>();
        view->_name->_keyName = "invetory.cloth_name_";  // the strip shows skins
        // Each card has a frame material of its own, so tinting one card's frame does not touch
        // its neighbours.
        view->_frameMaterial = std::make_shared<engine::Material>(nullptr);
        rouletteCards.push_back(c->AddComponent<SpinRoulette::Card>());
    }
    auto* spinner = strip->AddComponent<SpinRoulette::Spinner>();
    spinner->_soundHolder = SoundBank::Current();
    spinner->_roulette = roulettePanel;
    // The arrow is a sibling of the strip, not its child, so moving the strip leaves the arrow
    // where it is.
    spinner->_arrow = Child(initializerObject, "Arrow")->transform();
    spinner->_canvasScaler = scaler;
    spinner->_rotateSpeed = scene.rouletteRotateSpeed;
    spinner->_dampingSpeed = scene.rouletteDampingSpeed;
    spinner->_animationCurve = scene.ricochetCurve;
    // Makes the two hit effects the same way, as one-shot particles, and uses the name to choose
    // the spinner field: "ArrowHit" fills the normal one, the other name the slow one.
    for (const char* name : {"ArrowHit", "SlowArrowHit"}) {
        auto* ps = Child(initializerObject, name)->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        (std::string(name) == "ArrowHit" ? spinner->_arrowColliderParticle : spinner->_slowArrowColliderParticle) = ps;
    }
    GameObject* skipObject = Child(roulettePanel, "Skip");
    skipObject->AddComponent<engine::RectTransform>();
    skipObject->AddComponent<engine::Image>();
    auto* skip = skipObject->AddComponent<SpinnerSkip>();
    skip->_spinner = spinner;
    // The whole Skip object serves as the button, so hiding it hides its panel and filler with it.
    skip->_skipButton = skipObject;
    skip->_backgroundPanel = ImageChild(skipObject, "Panel")->gameObject()->GetComponent<engine::RectTransform>();
    skip->_filler = ImageChild(skipObject, "Filler");
    auto* initializer = initializerObject->AddComponent<SpinRoulette::SpinInitializer>();
    // The initializer's loot container is still missing here: it belongs to a box, and the boxes
    // need this initializer first.
    initializer->_spinner = spinner;
    initializer->_cards = rouletteCards;
    initializer->_imagesAlpha.push_back({ImageChild(roulettePanel, "Dim"), 0.8f});

    // The boxes, the counters and the container.
    std::vector<LootBox*> boxes;
    // Built in index order, so boxes[1] is the skin box. The content has to provide settings for
    // indices 0 to 2.
    for (int i = 0; i < 3; ++i) boxes.push_back(BuildBox(area, i, content, shooter, initializer, cameraAnimation));
    // Closes the circle between the two: the roulette draws on the skin box's own container, the
    // one box class wired to spin.
    initializer->_lootContainer = boxes[1]->_lootContainer;

    GameObject* containerObject = Child(area, "BoxContainer");
    auto* analytic = containerObject->AddComponent<LootboxAnalytic>();
    analytic->_lootboxes = boxes;
    // The box list has to be assigned before this toggle, because enabling is the step that reads
    // it.
    analytic->SetEnabled(false);
    analytic->SetEnabled(true);  // subscribes to the boxes it now knows

    // The tutorial sequencer and its panel, beside the menu tutorial's coordinator.
    TutorialProvider* provider = in.menu ? in.menu->AddComponent<TutorialProvider>() : nullptr;
    // The provider needs the menu object and the panel needs the canvas as well. With a menu but
    // no canvas, the provider exists without a panel.
    if (provider && in.menuCanvas) {
        // The panel, its dark back and the highlight layer cover the whole menu canvas, so a
        // control moved onto the layer stays where it was drawn.
        auto stretch = [](GameObject* go) {
            // Anchors on the parent's corners with no extra size give a rect equal to the
            // parent's, and one that follows when the parent is resized.
            auto* rect = go->AddComponent<engine::RectTransform>();
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->sizeDelta = {0, 0};
            return rect;
        };
        GameObject* panel = Child(in.menuCanvas, "TutorialPanel");
        stretch(panel);
        auto* view = panel->AddComponent<TutorialView>();
        view->_canvas = panel->AddComponent<engine::Canvas>();
        // Higher than the 5 of the reveal overlay, so the tutorial is drawn above it.
        view->_canvas->sortingOrder = 10;
        view->_graphicRaycaster = panel->AddComponent<engine::GraphicRaycaster>();
        view->_backPanel = Child(panel, "BackPanel");
        stretch(view->_backPanel);
        GameObject* highlight = Child(panel, "Highlight");
        stretch(highlight);
        view->_highlightCanvasSocket = highlight->transform();
        // The pointing hand: its picture is its first child, and it never takes a tap itself.
        view->_hand = Child(panel, "Hand");
        view->_hand->AddComponent<engine::RectTransform>()->sizeDelta = {120, 120};
        GameObject* handImage = Child(view->_hand, "Image");
        auto* handRect = handImage->AddComponent<engine::RectTransform>();
        handRect->sizeDelta = {120, 120};
        // On the 120 by 120 picture this pivot lies 24 from the left and 108 from the bottom, that
        // is 12 below the top edge. Another picture needs another pivot, or the hand points beside
        // its target.
        handRect->pivot = {0.2f, 0.9f};  // the finger tip at the hand's place
        auto* handPicture = handImage->AddComponent<engine::Image>();
        handPicture->raycastTarget = false;
        auto* handAnimation = view->_hand->AddComponent<engine::Animation>();
        AddClip(handAnimation, content, "HandPoint");
        handAnimation->clip = "HandPoint";  // the tutorials play the hand's default clip
        view->_hand->AddComponent<HandAnimationEvent>();
        view->_hand->SetActive(false);
        view->_tutorialAnimation = panel->AddComponent<engine::Animation>();
        AddClip(view->_tutorialAnimation, content, "TutorialShopHand");
        view->_tutorialAnimation->clip = "TutorialShopHand";
        view->SetCanvasEnabled(false);
    }
    if (in.mainMenu && provider) in.mainMenu->TutorialProvider = provider;

    // Placed after the parts it gathers, so that their pointers can be assigned directly. The
    // camera view and the provider may be null here.
    auto* container = containerObject->AddComponent<BoxContainer>();
    container->_sounds = SoundBank::Current();
    container->_cameraView = cameraView;
    container->_lightSettings = light;
    container->_wallet = in.wallet;
    container->_lootboxAnalytic = analytic;
    container->_tutorialProvider = provider;
    container->_walletPanelToDisabling = in.walletPanel;
    container->_lootBoxes = boxes;
    if (in.mainMenu) {
        // The link runs both ways: the container takes the slots controller from the main menu,
        // and the menu learns the container.
        container->_lootboxSlotsController = in.mainMenu->LootboxSlotsController;
        in.mainMenu->BoxContainer = container;
    }
    if (in.menuCanvas) container->_mainManuPanels.push_back(in.menuCanvas);
    containerObject->AddComponent<BoxContainerObserver>();
    // The spinner and the box animators were made before the container, so their references back
    // to it can be filled in only now.
    spinner->_boxContainer = container;
    for (LootBox* box : boxes) box->_boxAnimator->_boxContainer = container;

    // The accept buttons lead back to the menu.
    engine::Handle<BoxContainer> handle(container);
    // Both accept buttons get the same listener. It holds the container through a handle and does
    // nothing once the container is gone.
    for (GameObject* accept : {shooter->_acceptButtonRight, shooter->_acceptButtonCenter})
        accept->GetComponent<engine::Button>()->onClick.AddPersistent(handle, [handle, shooter] {
            if (!handle) return;
            // The reveal's buttons go with it, ready for the next box.
            for (GameObject* b : {shooter->_acceptButtonRight, shooter->_acceptButtonCenter, shooter->_getAgainButton})
                b->SetActive(false);
            // Closing comes after the buttons are hidden, so they are already out of sight when
            // the container goes back to the menu.
            handle->CloseLootBox();
        });
    // The panel's raycastTarget was switched off above, so taps reach this button only while that
    // flag is on.
    shooter->_backPanel->gameObject()->AddComponent<engine::Button>()->onClick.AddPersistent(
        engine::Handle<CardShooter>(shooter), [shooter] { shooter->OpneNextCard(); });

    // The cloth-box button on the menu.
    if (in.menuCanvas) {
        GameObject* buttonObject = Child(in.menuCanvas, "ClothLootboxButton");
        // Kept inactive while its parts are added and wired, then activated at the end of the
        // block, so its components wake with their fields filled.
        buttonObject->SetActive(false);
        buttonObject->AddComponent<engine::RectTransform>()->sizeDelta = {220, 220};
        buttonObject->AddComponent<engine::Image>();
        auto* button = buttonObject->AddComponent<engine::Button>();
        auto* view = buttonObject->AddComponent<ClothLootboxView>();
        view->_lootboxImage = buttonObject->GetComponent<engine::Image>();
        view->_comingSoonText = Child(buttonObject, "ComingSoon");
        view->_lootboxCount = TextChild(buttonObject, "Count");
        GameObject* barObject = Child(buttonObject, "Progress");
        auto* bar = barObject->AddComponent<ProgressbarView>();
        bar->_lootboxAnimation = barObject->AddComponent<engine::Animation>();
        AddClip(bar->_lootboxAnimation, content, "ClothLootboxReady");
        AddClip(bar->_lootboxAnimation, content, "ClothLootboxIdle");
        bar->_progressImage = ImageChild(barObject, "Fill");
        // The fill image and the sliding rect are two views of one object: the image gives the
        // picture, its rect the size.
        bar->_progressSlide = bar->_progressImage->gameObject()->GetComponent<engine::RectTransform>();
        bar->_progressSlide->anchorMin = {0, 0};
        bar->_progressSlide->anchorMax = {1, 1};
        bar->_progressSlide->sizeDelta = {0, 0};
        view->_progressbarView = bar;
        // A second Animation, on the button itself, for the "not enough" clip; the ready and idle
        // clips live on the progress bar's own.
        auto* animation = buttonObject->AddComponent<engine::Animation>();
        AddClip(animation, content, "ClothLootboxNotEnough");
        auto* cloth = buttonObject->AddComponent<ClothLootboxButton>();
        cloth->_sounds = SoundBank::Current();
        // The content gives the token under a more general type. The cast yields null if the loot
        // is not a MultiplyLootSO.
        cloth->_clothLootboxSO = dynamic_cast<MultiplyLootSO*>(content.ClothToken());
        cloth->_boxContainer = container;
        cloth->_clothButton = button;
        cloth->_clothLootboxView = view;
        cloth->_animation = animation;
        button->onClick.AddPersistent(engine::Handle<ClothLootboxButton>(cloth), [cloth] { cloth->OnButtonClick(); });
        buttonObject->SetActive(true);
    }

    // The roulette shows only while a cloth box spins.
    roulettePanel->SetActive(false);
    // May be null when there is no loot camera. It is set before the overlay is activated, as the
    // shooter's creation step runs then.
    shooter->_cameraAnimation = cameraAnimation;
    // Must stay after the last shooter field is assigned, since activation lets the shooter's
    // creation step run on what is set by now.
    overlay->SetActive(true);
    return container;
}

}  // namespace Tolvern::Scenes
