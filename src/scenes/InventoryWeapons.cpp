/*
 * Assembles the weapon and health side of the shop screen object by object and wires it to
 * controllers that are already in the scene. The small helpers make single widgets, the panel
 * builders fill one component's fields with them, and BuildInventoryWeapons runs the builders in
 * order and hands back pointers to the results. One set of gun items feeds the card grid, the
 * weapon manager, the menu badge and the new-item dot, so they all work from the same levels and
 * card counts. Several objects are switched off while their fields are filled and on again
 * afterwards, because their start-up code reads those fields. Links to things that are made later
 * are left to two small behaviours that act when the menu starts.
 */
#include "scenes/InventoryWeapons.h"

#include <memory>
#include <string>

#include "core/MainMenuController.h"
#include "characters/CharacterUpgradeAnimation.h"
#include "characters/MenuCharacterSkin.h"
#include "economy/GunUpgradeView.h"
#include "economy/LootContainer.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContent.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBox.h"
#include "economy/ShopController.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/ClothItems.h"
#include "economy/inventory/InventoryCard.h"
#include "economy/inventory/InventoryPreviewController.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/ShopTabs.h"
#include "economy/inventory/SlotsField.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/GunPreviewInfoPanelView.h"
#include "economy/inventory/HealthView.h"
#include "economy/inventory/LootInfoPanelView.h"
#include "economy/inventory/LootItemStat.h"
#include "economy/inventory/NewShopItemDetector.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopCardAnimation.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/ShopEffects.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/WalletAnimation.h"
#include "engine/log/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/SceneWiring.h"
#include "scenes/SoundBank.h"
#include "ui/BounceAnimation.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/kit/Progressbar.h"
#include "ui/localisation/TextEvents.h"
#include "economy/GunSO.h"
#include "weapons/WeaponManager.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using Wiring::Child;
using Wiring::Find;

// The weapon grid's own copy of the box content (its loot groups point at the catalogue's
// loots), kept with the tab.
class WeaponGridContent : public engine::Behaviour {
public:
    // The loot group given to the gun container and the card grid is a plain pointer obtained from
    // this object, so it has to live as long as they do. Holding it in a component of the same tab
    // ties the lifetimes together.
    std::unique_ptr<BoxContent> content;
};

// Gives the health panel the menu character's upgrade animation when the menu starts (the
// character is made by the inventory screen, after this side).
class HealthUpgradeGlow : public engine::Behaviour {
public:
    // Filled in right after the component is added. That is early enough because it is first read
    // in Start.
    HealthView* _health = nullptr;

protected:
    void Start() override {
        auto* model = Find<MenuCharacterSkin>();
        // Leaves quietly when there is no panel or no character, and also when the panel already
        // has an animation, so one that was assigned earlier is kept.
        if (!_health || !model || _health->_characterUpgradeAnimation) return;
        GameObject* character = model->gameObject();
        auto* glow = character->GetComponent<CharacterUpgradeAnimation>();
        // An animation already on the character is reused as it is; only a missing one is built,
        // with its own particle child.
        if (!glow) {
            glow = character->AddComponent<CharacterUpgradeAnimation>();
            glow->_UICharacter = character->transform();
            auto* sparkles = Child(character, "UpgradeParticles")->AddComponent<engine::ParticleSystem>();
            // Neither started on waking nor looped, so the sparkles do not play just because the
            // menu opened.
            sparkles->main.playOnAwake = false;
            sparkles->main.loop = false;
            glow->_particleSystem = sparkles;
            glow->Awake();  // made in one piece: the bounce needs the character set above
        }
        // Outside the block above, so that a reused animation reaches the panel as well as a new
        // one.
        _health->_characterUpgradeAnimation = glow;
    }
};

// Hands the inventory's skin slots to the new-item dot when the menu starts.
class NewItemDotSlots : public engine::Behaviour {
public:
    // Both pointers are set by BuildInventoryWeapons while the object is still switched off, so
    // Start finds them in place.
    ShopController* _shop = nullptr;
    NewShopItemDetector* _detector = nullptr;

protected:
    void Start() override {
        if (!_shop || !_detector) return;
        // Takes the hat slots first, then the body slots, and skips empty entries. The lists are
        // read here and not at build time because the inventory screen may not have filled them by
        // then. Slots are appended, so the detector ends up with as many as both lists hold
        // together.
        for (ClothItems* list : {&_shop->_hutClothItems, &_shop->_bodyClothItems})
            for (ShopSlot* slot : list->_slots)
                if (slot) _detector->_shopSlots.push_back(slot);
    }
};

// Adds a RectTransform instead of looking for an existing one, so it is meant for objects that
// were just created. The result is returned for callers that go on to change the anchors or keep
// the pointer.
engine::RectTransform* Rect(GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Image* ImageChild(GameObject* parent, const char* name, engine::Vector2 size = {100, 100}) {
    GameObject* go = Child(parent, name);
    Rect(go, {0, 0}, size);
    return go->AddComponent<engine::Image>();
}

engine::Text* TextChild(GameObject* parent, const char* name) {
    GameObject* go = Child(parent, name);
    Rect(go, {0, 0}, {200, 40});
    return go->AddComponent<engine::Text>();
}

// A label whose text is a key prefix followed by an item's name.
DynamicTextEvent* KeyedText(GameObject* parent, const char* name, const char* key) {
    GameObject* go = Child(parent, name);
    Rect(go, {0, 0}, {240, 40});
    go->AddComponent<engine::Text>();
    auto* text = go->AddComponent<DynamicTextEvent>();
    text->_keyName = key;
    return text;
}

// The object carries an Image as well as the Button, and callers depend on that: the health panel
// and the loot panel fetch the Image back from it to keep as their button picture.
engine::Button* ButtonChild(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    GameObject* go = Child(parent, name);
    Rect(go, position, size);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// One weapon card: picture, rarity back, shine, name, level, the card progress with its fill
// and arrow, the new dot, the selected and equipped marks and the locked panel.
GameObject* BuildWeaponCard() {
    GameObject* root = GameObject::Create(kWeaponCardTemplate);
    // Switched off until the last field is set, so that the card's components do not start with
    // pointers missing.
    root->SetActive(false);
    Rect(root, {0, 0}, {200, 260});
    auto* card = root->AddComponent<ShopCard>();
    auto* motion = root->AddComponent<ShopCardAnimation>();
    motion->_secondStepAnimationSpeed = 4;
    motion->_sizeStrenght = 0.05f;
    card->_sounds = SoundBank::Current();
    card->_backGroundPanel = ImageChild(root, "Background", {200, 260});
    card->_itemImage = ImageChild(root, "Picture", {160, 160});
    card->_shine = ImageChild(root, "Shine", {200, 260});
    card->_upperShine = Child(root, "UpperShine");
    card->_selectedBackgroundPanel = Child(root, "SelectedBackground");
    // The selection back and the equipped mark begin hidden. A fresh card counts as neither until
    // the grid says otherwise.
    card->_selectedBackgroundPanel->SetActive(false);
    card->_selectedToggleImage = Child(root, "EquippedMark");
    card->_selectedToggleImage->SetActive(false);
    card->_newIndicator = Child(root, "NewDot");
    card->_name_T = KeyedText(root, "Name", "weapon_card.weapon_name_");
    // Stored levels count from zero and the label from one: after the first upgrade the item's
    // level is 1 and this reads "Lvl 2".
    card->_level_T = TextChild(root, "Level");
    card->_openPlaceText = KeyedText(root, "FindIn", "anywindow.find_in_");
    card->_closedPanel = Child(root, "Locked");
    card->_progressPanel = Child(root, "Progress");
    Rect(card->_progressPanel, {0, -110}, {160, 24});
    GameObject* fill = Child(card->_progressPanel, "Fill");
    // With the anchors at opposite corners of the parent and a zero size delta, the fill covers
    // the whole 160 by 24 progress panel and follows it if that size changes.
    auto* fillRect = Rect(fill, {0, 0}, {0, 0});
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    card->_progressSlide = fillRect;
    card->_progressSlideImage = fill->AddComponent<engine::Image>();
    // Shows the cards held against the cards needed, such as "0 / 20" after the pistol's first
    // upgrade, or "LOCKED" for a gun that is not open yet.
    card->_progressText = TextChild(card->_progressPanel, "Count");
    GameObject* arrow = Child(root, "UpgradeArrow");
    motion->_arrowAnimator = ArrowAnimator(Rect(arrow, {70, 100}, {40, 40}), 2.5f, 12, 0.1f, 0.1f);
    arrow->SetActive(false);
    GameObject* shineLine = Child(root, "ShineLine");
    motion->_cardSelectAnimation._shineLine = shineLine->transform();
    motion->_cardSelectAnimation._shineSpeed = 600;
    motion->_cardSelectAnimation._shineDistance = 520;
    motion->_cardSelectAnimation._speedRotation = 1;
    motion->_upgradeAnimation._actualItem = card->_itemImage->transform();
    motion->_upgradeAnimation._cardVisual = root->transform();
    // The click handler captures a handle and not the raw card pointer. If the card has been
    // destroyed by the time the handler runs, Get returns null and the click does nothing.
    engine::Handle<ShopCard> handle(card);
    root->AddComponent<engine::Button>()->onClick.AddPersistent(handle, [handle] {
        if (ShopCard* c = handle.Get()) c->OnSelect(true);
    });
    root->SetActive(true);
    return root;
}

// A stat row with its bar (current and next level over a back fill, three colour laps).
LootItemStat* StatRow(GameObject* parent, const char* name, StatsType type, bool isStatic, float y) {
    GameObject* row = Child(parent, name);
    Rect(row, {200, y}, {kStatBarWidth, 40});
    auto* bar = row->AddComponent<Helper::Progressbar>();
    // The fills are created in the order back, next, current. Later siblings are drawn over
    // earlier ones, so the current level covers the preview of the next. Only the back has the
    // full width; the other two start at zero and get their length from the stat's value.
    bar->_backFill = Rect(Child(row, "Back"), {0, 0}, {kStatBarWidth, 20});
    bar->_nextLevelProgressImage = Rect(Child(row, "Next"), {0, 0}, {0, 20});
    bar->_progressImage = Rect(Child(row, "Current"), {0, 0}, {0, 20});
    // The bar keeps RectTransforms, so the images are added through their game objects. The check
    // keeps an object from getting a second Image.
    for (GameObject* fill : {bar->_backFill->gameObject(), bar->_nextLevelProgressImage->gameObject(),
                             bar->_progressImage->gameObject()})
        if (!fill->GetComponent<engine::Image>()) fill->AddComponent<engine::Image>();
    bar->_fillColor = {engine::Color(1, 0.8f, 0, 1), engine::Color(0.3f, 0.85f, 0.2f, 1),
                       engine::Color(0.2f, 0.6f, 1, 1)};
    auto* view = row->AddComponent<LootItemStatView>();
    view->_fillbar = bar;
    GameObject* arrow = Child(row, "UpgradeArrow");
    // For a bar 300 wide this gives 180 from the row's centre. The arrow is 30 wide and so spans
    // 165 to 195, which leaves 15 units after the bar's end at 150.
    view->_upgradeArrow = Rect(arrow, {kStatBarWidth / 2 + 30, 0}, {30, 30});
    arrow->SetActive(false);
    auto* stat = row->AddComponent<LootItemStat>();
    stat->_fillbar = bar;
    stat->_statsType = type;
    stat->_isStaticStats = isStatic;
    stat->_lootItemStatsView = view;
    return stat;
}

// Splits the work over three components: the view holds what is drawn, the button group holds the
// two buttons and their labels, and the preview component receives the clicks and knows the grid.
// The panel is left switched on here; the caller hides it once the grid has started.
GunPreviewInfoPanel* BuildGunPreview(GameObject* shopCanvas, CardGrid* grid) {
    GameObject* panel = Child(shopCanvas, "GunPreview");
    Rect(panel, {300, 0}, {900, 800});
    auto* view = panel->AddComponent<GunPreviewInfoPanelView>();
    view->_name = KeyedText(panel, "Name", "weapon_card.weapon_name_");
    view->_description = KeyedText(panel, "Description", "weapon_card.weapon_description_");
    view->_image = ImageChild(panel, "Picture", {400, 300});
    view->_shineImage = ImageChild(panel, "PictureShine", {400, 300});
    view->_lockImage = Child(panel, "Lock");
    view->_findInText = KeyedText(panel, "FindIn", "anywindow.find_in_");
    // Loops over the addresses of the two fields, so each pass stores its new particle system
    // straight into the view. Comparing the address picks the matching object name.
    for (engine::ParticleSystem** effect : {&view->_upgradeParticle1, &view->_upgradeParticle2}) {
        *effect = Child(panel, effect == &view->_upgradeParticle1 ? "UpgradeParticles1" : "UpgradeParticles2")
                      ->AddComponent<engine::ParticleSystem>();
        (*effect)->main.playOnAwake = false;
        (*effect)->main.loop = false;
    }
    view->_emmitCount = 12;

    GameObject* buttons = Child(panel, "Buttons");
    Rect(buttons, {0, -340}, {800, 140});
    auto* group = buttons->AddComponent<GunInventaryButtonsGroup>();
    group->_sounds = SoundBank::Current();
    // Equip spans -380 to -60 and Upgrade 60 to 380, so both fit in the 800 wide group with a gap
    // of 120 between them.
    group->_equipButton = ButtonChild(buttons, "Equip", {-220, 0}, {320, 120});
    group->_equipText = TextChild(group->_equipButton->gameObject(), "Label");
    group->_upgradeButton = ButtonChild(buttons, "Upgrade", {220, 0}, {320, 120});
    group->_upgradeText = TextChild(group->_upgradeButton->gameObject(), "Label");
    group->_priceText = TextChild(group->_upgradeButton->gameObject(), "Price");
    view->_gunInventaryButtonsGroup = group;

    auto* preview = panel->AddComponent<GunPreviewInfoPanel>();
    preview->_shopCardGrid = grid;
    preview->_sounds = SoundBank::Current();
    // Looked up once, so the box scene has to be built earlier. The cards won by an advertisement
    // are revealed through this shooter.
    preview->_cardShooter = Find<CardShooter>();
    preview->_gunPreviewInfoPanelView = view;
    GameObject* rows = Child(panel, "Stats");
    Rect(rows, {0, -120}, {800, 240});
    // The order of this list matters, because the reload and speed rows are picked out by index 3
    // and 4 just below. Those two share the height -60 and would overlap if both were on, which is
    // why the view gets their objects separately. Damage is the one row not marked static.
    preview->_itemStats = {StatRow(rows, "Damage", StatsType::Damage, false, 90),
                           StatRow(rows, "Range", StatsType::Range, true, 40),
                           StatRow(rows, "Accuracy", StatsType::Accuracy, true, -10),
                           StatRow(rows, "Reload", StatsType::Reload, true, -60),
                           StatRow(rows, "Speed", StatsType::Speed, true, -60)};
    view->_reloadStatsField = preview->_itemStats[3]->gameObject();
    view->_speedStatsField = preview->_itemStats[4]->gameObject();

    // The clicks are bound at the end because their target, the preview component, is made after
    // the buttons.
    Wiring::Bind(group->_upgradeButton->onClick, preview, [](GunPreviewInfoPanel* p) { p->OnUpgradeClick(); });
    Wiring::Bind(group->_equipButton->onClick, preview, [](GunPreviewInfoPanel* p) { p->OnEquipClicked(); });
    // No field keeps this button. A press does not grant cards at once: they are added when the
    // stored reward action runs after the video, 20 for one viewing.
    Wiring::Bind(ButtonChild(panel, "WatchAdGetGun", {0, -200}, {320, 100})->onClick, preview,
                 [](GunPreviewInfoPanel* p) { p->OnWatchAdGetGun(); });
    return preview;
}

StatsFiller* TextRow(GameObject* parent, const char* name, const char* title) {
    GameObject* row = Child(parent, name);
    Rect(row, {0, 0}, {600, 40});
    auto* filler = row->AddComponent<StatsFiller>();
    filler->_name = TextChild(row, "Name");
    // The title is plain text fixed here, unlike KeyedText, which stores a key prefix. The value
    // and the additional text are left for the panel to fill.
    filler->_name->SetText(title);
    filler->_value = TextChild(row, "Value");
    filler->_additionalInfo = TextChild(row, "Additional");
    return filler;
}

// The older loot panel: built closed and without a loot (nothing in the game opens it).
LootInfoPanelView* BuildLootInfo(GameObject* shopCanvas) {
    GameObject* root = Child(shopCanvas, "LootInfo");
    Rect(root, {0, 0}, {900, 800});
    root->SetActive(false);
    auto* panel = root->AddComponent<LootInfoPanelView>();
    panel->_sounds = SoundBank::Current();
    panel->_infoCanvas = Child(root, "Canvas");
    // Hidden separately from the root. The root is switched on again at the end so that the
    // component can start, while this child stays off and keeps the panel out of sight.
    panel->_infoCanvas->SetActive(false);
    GameObject* canvas = panel->_infoCanvas;
    // The pointer is copied now, so the wallet has to exist before this runs; one created later
    // would not be picked up.
    panel->_wallet = Wallet::Instance;
    // The shop is optional. Its scroll focus is borrowed from it, so without a shop both fields
    // keep their defaults.
    if (MainShop* shop = Find<MainShop>()) {
        panel->_mainShop = shop;
        panel->_scrollRectFocus = shop->_scrollRectFocus;
    }
    panel->_moneyWalletAnimation = Find<MoneyWalletAnimation>();
    panel->_name = TextChild(canvas, "Name");
    panel->_level = TextChild(canvas, "Level");
    panel->_findInText = TextChild(canvas, "FindIn");
    panel->_image = ImageChild(canvas, "Picture");
    panel->_damageInfo = TextRow(canvas, "Damage", "Damage");
    panel->_rangeInfo = TextRow(canvas, "Range", "Range");
    panel->_speedInfo = TextRow(canvas, "Speed", "Speed");
    panel->_accuracyInfo = TextRow(canvas, "Accuracy", "Accuracy");
    panel->_fillGroup = Child(canvas, "Fill");
    panel->_fillInfoText = Child(canvas, "FillText");
    panel->_fillImage = ImageChild(panel->_fillGroup, "Bar");
    panel->_progressText = TextChild(panel->_fillInfoText, "Count");
    // This panel stores the button as a game object, so its Image and Button are fetched back by
    // type in the lines below.
    panel->_upgradeButton = ButtonChild(canvas, "Upgrade", {0, -300}, {320, 120})->gameObject();
    panel->_buttonImage = panel->_upgradeButton->GetComponent<engine::Image>();
    panel->_priceText = TextChild(panel->_upgradeButton, "Price");
    Wiring::Bind(panel->_upgradeButton->GetComponent<engine::Button>()->onClick, panel,
                 [](LootInfoPanelView* p) { p->Upgrade(); });
    root->SetActive(true);
    return panel;
}

HealthView* BuildHealthPanel(GameObject* shopCanvas, HealthLootSO* health) {
    GameObject* root = Child(shopCanvas, "HealthPanel");
    Rect(root, {-560, 300}, {500, 260});
    // Off until the item, the texts and the button are in place, then switched on at the end so
    // that the view starts with all of them.
    root->SetActive(false);
    auto* view = root->AddComponent<HealthView>();
    view->_sounds = SoundBank::Current();
    // This is the catalogue's own health item, not a copy, so a level gained on this panel is
    // stored in the item itself.
    view->_healthSO = health;
    view->_level_T = TextChild(root, "Level");
    view->_healthValue_T = TextChild(root, "Health");
    view->_paint_T = TextChild(root, "Tokens");
    view->_jettonInfo = Child(root, "TokenInfo")->transform();
    engine::Button* button = ButtonChild(root, "Upgrade", {0, -80}, {300, 100});
    view->_buttonUpgrade = button;
    view->_buttonImage = button->GetComponent<engine::Image>();
    view->_upgradePaint_T = TextChild(button->gameObject(), "Price");
    view->_upgradePaint_T2 = TextChild(button->gameObject(), "PriceFlash");
    GameObject* arrow = Child(button->gameObject(), "Arrow");
    view->_upgradeArrow = Rect(arrow, {130, 40}, {40, 40});
    view->_buttonShineImage = Rect(Child(button->gameObject(), "Shine"), {0, 0}, {60, 100});
    view->_closedSprite = std::make_shared<engine::Sprite>("button_grey");
    view->_upgradeSprite = std::make_shared<engine::Sprite>("button_green");
    Wiring::Bind(button->onClick, view, [](HealthView* v) { v->OnUpgradeClick(); });
    root->SetActive(true);
    return view;
}

// The weapon manager's items become the grid's gun items (the ones the inventory upgrades),
// keeping the gun in hand when the manager has one; without one it starts as at a first run,
// from the saved gun.
void UseGridGuns(LootContainer* guns) {
    std::vector<GunSO*> items = guns->GetGunSOArray();
    // With no guns in the group the manager keeps the list it already has, since replacing it with
    // an empty one would leave no gun to hold.
    if (items.empty()) return;
    // No current gun means the manager has not been set up, so it gets a full Init with the grid's
    // items. The character weapon it already holds is passed back in unchanged.
    if (!WeaponManager::CurrentGun()) {
        WeaponManager::Init(std::move(items), WeaponManager::_characterWeapon);
        return;
    }
    // Read before the list is replaced, because the current gun still belongs to the old list.
    // Setting the same type again afterwards makes the current gun an item of the new list;
    // without that step, upgrades bought in the grid would not reach the gun in hand.
    const WeaponType inHand = WeaponManager::PlayerWeapon();
    WeaponManager::_gunsSO = std::move(items);
    WeaponManager::SetPlayerWeapon(inHand, false);
}

}  // namespace

// The menu and the badge may be null, and the parts that depend on them are then left out. The
// menu canvas must exist, since it is searched for its button. The checks at the top come before
// any object is created, so an early return leaves the scene unchanged and every pointer in the
// result null.
InventoryWeaponsParts BuildInventoryWeapons(GameObject* shopCanvas, GameObject* menuCanvas, MainMenuController* menu,
                                            GunUpgradeView* badge) {
    InventoryWeaponsParts parts;
    auto* catalogueAsset = Find<LootCatalogueAsset>();
    if (!catalogueAsset || !catalogueAsset->catalogue) {
        engine::Debug::LogError("Inventory weapons: no loot catalogue, the inventory has no weapon cards");
        return parts;
    }
    std::string error;
    std::unique_ptr<BoxContent> content = BoxContent::Load(*catalogueAsset->catalogue, error);
    // A failed load and a missing group both end as null here, so the single check below covers
    // the two cases.
    LootGroupDB* gunGroup = content ? content->Group(kWeaponGridGroup) : nullptr;
    if (!gunGroup) {
        engine::Debug::LogError(std::string("Inventory weapons: no loot group '") + kWeaponGridGroup +
                                "', the inventory has no weapon cards");
        return parts;
    }
    // Registration is skipped when the name is already known, so building the menu a second time
    // reuses the first one.
    if (!engine::Templates::Has(kWeaponCardTemplate)) engine::Templates::Register(kWeaponCardTemplate, &BuildWeaponCard);

    // The guns of the grid are the weapon manager's: the level the player upgrades here is the
    // level the next match's gun has.
    ShopController* shop = menu ? menu->_shopController : nullptr;
    // The screen's weapon list carries the grid; a screen without one gets its own tab.
    GameObject* tab = shop && shop->_gunSlotsField ? shop->_gunSlotsField->gameObject() : nullptr;
    // Only a tab created here gets a position and size; the shop's own list keeps its layout.
    if (!tab) {
        tab = Child(shopCanvas, "WeaponTab");
        Rect(tab, {300, -60}, {900, 700});
    }
    // Off while the components below are added, even when it is the shop's own list. On an active
    // tab the grid could start before it has its group, card template and panels.
    tab->SetActive(false);
    // Moving the unique_ptr hands over ownership but does not move the content itself, so gunGroup
    // stays valid afterwards.
    tab->AddComponent<WeaponGridContent>()->content = std::move(content);
    auto* guns = tab->AddComponent<LootContainer>();
    guns->_lootGroupDB = gunGroup;
    // Has to follow the group assignment, because the guns are read through the container. It also
    // comes before the grid starts, so the cards and the manager share the same items.
    UseGridGuns(guns);

    GameObject* cards = Child(tab, "Cards");
    Rect(cards, {0, 0}, {900, 0});
    auto* grid = tab->AddComponent<CardGrid>();
    // Open and locked cards get the same parent and so form one list, in which the open ones come
    // first.
    grid->_availableItemGroup = cards->transform();
    grid->_closedItemGroup = cards->transform();
    grid->_cardInstance = engine::Template(kWeaponCardTemplate);
    grid->_gunDB = gunGroup;
    grid->_lootInfoPanelView = BuildLootInfo(shopCanvas);
    // The grid and the preview point at each other: the grid is made first and passed in, then
    // receives the finished panel.
    grid->_gunPreviewInfoPanel = BuildGunPreview(shopCanvas, grid);
    if (shop) {
        shop->_cardGrid = grid;
        // This link also runs both ways. The controller learns which object is the gun preview,
        // and the grid learns which controller to ask when a card is clicked.
        if (InventoryPreviewController* previews = shop->_inventoryPreviewController) {
            previews->_gunPreview = grid->_gunPreviewInfoPanel->gameObject();
            grid->_inventoryPreviewController = previews;
        }
    }
    // The tab switcher reaches the grid through its gun tab, so a scene without either one just
    // skips this link.
    if (auto* tabs = Find<ShopTabs>())
        if (tabs->_gunTab) tabs->_gunTab->_cardGrid = grid;
    tab->SetActive(true);  // the grid builds its cards and hides its tab
    // The preview shows once a card is clicked.
    grid->_gunPreviewInfoPanel->gameObject()->SetActive(false);

    parts.grid = grid;
    parts.guns = guns;
    parts.preview = grid->_gunPreviewInfoPanel;
    parts.lootInfo = grid->_lootInfoPanelView;
    // The cast gives null when the entry is missing or is not a health item. The panel is built
    // all the same, with a null item.
    parts.health =
        BuildHealthPanel(shopCanvas, dynamic_cast<HealthLootSO*>(catalogueAsset->catalogue->FindLoot("HealthLootSO")));
    // The menu character (made by the inventory screen) glows, bounces and sparkles on a health
    // upgrade: bound when the menu starts.
    if (parts.health) parts.health->gameObject()->AddComponent<HealthUpgradeGlow>()->_health = parts.health;

    // The menu's inventory button carries the badge of affordable gun upgrades and the new-item
    // dot (a menu without one gets its own button).
    engine::Transform* found = menuCanvas->transform()->Find("InventoryButton");
    GameObject* button = found ? found->gameObject() : nullptr;
    // Only a button made here gets a click handler, and only when there is a menu to open the
    // shop. One found on the canvas keeps the handlers it has.
    if (!button) {
        button = ButtonChild(menuCanvas, "InventoryButton", {-760, -300}, {180, 180})->gameObject();
        if (menu)
            Wiring::Bind(button->GetComponent<engine::Button>()->onClick, menu,
                         [](MainMenuController* m) { m->OpenShop(); });
    }
    if (badge) {
        // Disabled while its container and texts are set and enabled again afterwards, so that it
        // does not run with the fields half filled.
        badge->SetEnabled(false);
        badge->_lootContainer = guns;
        badge->_redDot = Child(button, "UpgradeDot");
        // A child of the dot, so the number disappears with it when no gun can be upgraded. One
        // affordable upgrade shows "1".
        badge->_upgradeCount = TextChild(badge->_redDot, "Count");
        badge->SetEnabled(true);
        parts.badge = badge;
    }
    GameObject* detectorObject = Child(button, "NewItems");
    detectorObject->SetActive(false);
    // Made first, so that it starts first: it hands the skin slots over, which exist once the
    // inventory screen is built, before the dot subscribes to them.
    auto* slots = shop ? detectorObject->AddComponent<NewItemDotSlots>() : nullptr;
    auto* detector = detectorObject->AddComponent<NewShopItemDetector>();
    // Without a shop there are no skin slots to hand over, and the detector works from its loot
    // containers alone.
    if (slots) {
        slots->_shop = shop;
        slots->_detector = detector;
    }
    // The guns go in first and the cloth box second, an order that callers reading the list by
    // index rely on.
    detector->_lootContainers.push_back(guns);
    if (auto* cloth = Find<SkinLootbox>()) {
        detector->SkinLootbox = cloth;
        // The cloth box's loot container is expected on the same object. If it is absent, the dot
        // watches the guns only.
        if (auto* clothLoots = cloth->GetComponent<LootContainer>()) detector->_lootContainers.push_back(clothLoots);
    }
    detector->_redDot = Child(button, "NewDot");
    // Switched on last, when both components have their fields, so that their starts run in the
    // order they were added.
    detectorObject->SetActive(true);
    parts.newItems = detector;
    return parts;
}

}  // namespace Tolvern::Scenes
