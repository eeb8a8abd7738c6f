#include "scenes/InventoryScreen.h"

#include <string>

#include "characters/CharacterSkinContainer.h"
#include "characters/MenuCharacterRotator.h"
#include "characters/MenuCharacterSkin.h"
#include "characters/SkinController.h"
#include "core/MainMenuController.h"
#include "economy/LootDB.h"
#include "economy/LootSO.h"
#include "economy/ShopController.h"
#include "economy/ShopItem.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/InventoryCard.h"
#include "economy/inventory/InventoryMotion.h"
#include "economy/inventory/InventoryPreviewController.h"
#include "economy/inventory/ShopRareGroupView.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/ShopTabs.h"
#include "economy/inventory/SkinPreviewInfoPanelView.h"
#include "economy/inventory/SlotFields.h"
#include "economy/inventory/SlotHandler.h"
#include "economy/inventory/SlotsField.h"
#include "economy/shop/ShopEffects.h"
#include "economy/slots/LootboxSlot.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/kit/Layouts.h"
#include "ui/kit/UIHideAnimation.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

// Scene values of the screen (colours, sizes, poses).
const engine::Color kTabTextColor{0.85f, 0.85f, 0.85f, 1};
const engine::Color kTabSelectedColor{1, 0.85f, 0.2f, 1};
constexpr float kTabWidth = 200, kTabHeight = 90;
const engine::Vector3 kMenuCameraHome{0, 1.5f, -6};
const engine::Vector3 kMenuCameraShop{1.2f, 1.5f, -6};
// The character faces the camera in the menu and turns a little towards the lists on the screen.
const engine::Vector3 kCharacterInMenu{0, 180, 0};
const engine::Vector3 kCharacterInShop{0, 160, 0};

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

engine::RectTransform* Rect(GameObject* go, Vector2 position, Vector2 size) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// The list and the rows start at the top left and grow down.
engine::RectTransform* TopLeftRect(GameObject* go, Vector2 size) {
    engine::RectTransform* rect = Rect(go, {0, 0}, size);
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    return rect;
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text) {
    auto* label = Child(parent, name)->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

// A label whose text is a localisation key prefix followed by a name.
DynamicTextEvent* KeyedLabel(GameObject* parent, const char* name, const char* key) {
    GameObject* go = Child(parent, name);
    go->AddComponent<engine::Text>();
    auto* text = go->AddComponent<DynamicTextEvent>();
    text->_keyName = key;
    return text;
}

engine::Button* Button(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
    GameObject* go = Child(parent, name);
    Rect(go, position, size);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// A panel that slides home from `distance` away along `direction`; its home is where it is now,
// so the slide is set up while the panel is off.
UIHideAnimation* SlidingPanel(GameObject* parent, const char* name, Vector2 home, Vector2 size,
                              DirectionMove direction, float distance) {
    GameObject* panel = Child(parent, name);
    Rect(panel, home, size);
    panel->SetActive(false);
    auto* slide = panel->AddComponent<UIHideAnimation>();
    slide->_hideDirection = direction;
    slide->_distanceToMove = distance;
    panel->SetActive(true);
    return slide;
}

// One rarity group of a list: a vertical stack around a column-mode grid of slots.
ShopRareGroupView* RarityGroup(GameObject* list, const char* name) {
    GameObject* group = Child(list, name);
    TopLeftRect(group, {kListViewWidth, 0});
    group->AddComponent<CustomVerticalLayoutGroup>()->_isNeedSaveTheWidth = true;
    GameObject* slots = Child(group, "Slots");
    TopLeftRect(slots, {kListViewWidth, 0});
    auto* grid = slots->AddComponent<CustomGridLayoutGroup>();
    grid->_horizontalOffset = kSkinGridOffsetX;
    grid->_verticalOffset = kSkinGridOffsetY;
    grid->_horizontalSpace = grid->_verticalSpace = kSkinSlotSpace;
    grid->_column = kSkinGridColumns;
    auto* view = group->AddComponent<ShopRareGroupView>();
    view->_slotCustomGridLayoutGroup = grid;
    return view;
}

// One skin's slot: picture, background, shine, the select frame, the worn mark, the new dot,
// the locked cover with its find-in label, and the tap handler.
ShopSlot* SkinSlot(GameObject* parent, LootSO* loot, SoundHolder* sounds) {
    GameObject* go = Child(parent, loot->name);
    Rect(go, {0, 0}, {kSkinSlotWidth, kSkinSlotHeight});
    go->AddComponent<engine::Image>();  // the tap target
    auto* slot = go->AddComponent<ShopSlot>();
    slot->_sounds = sounds;
    slot->_shopItem = loot;
    // Heads and bodies that are not owned from the start come from the cloth box.
    slot->_findInPlace = OpenPlace::SkinBox;
    slot->_slotBackground = Child(go, "Background")->AddComponent<engine::Image>();
    slot->_slotImage = Child(go, "Picture")->AddComponent<engine::Image>();
    slot->_shine = Child(go, "Shine")->AddComponent<engine::Image>();
    slot->_selectFrame = Child(go, "SelectFrame");
    slot->_equipedInfo = Child(go, "Equiped");
    slot->_infoDot = Child(go, "NewDot");
    slot->_equipButton = Child(go, "EquipHint");
    slot->_nameText = KeyedLabel(go, "Name", "invetory.cloth_name_");
    slot->_closedPanel = Child(go, "Closed");
    slot->_openPlaceText = KeyedLabel(slot->_closedPanel, "FindIn", "anywindow.find_in_");
    for (GameObject* part : {slot->_selectFrame, slot->_equipedInfo, slot->_infoDot, slot->_equipButton})
        part->SetActive(false);
    auto* handler = go->AddComponent<SlotHandler>();
    handler->_slotAnimator = go->AddComponent<SlotAnimator>();
    handler->_shopSlot = slot;
    return slot;
}

template <class Item>
bool IsKind(const LootSO* loot) {
    return loot && dynamic_cast<const Item*>(loot->Loot()) != nullptr;
}

// A tab list: its rarity groups, then the parent that holds the slots until the first sort.
template <class Item>
SlotsField* SkinList(GameObject* area, const char* name, const LootDB* db, SoundHolder* sounds, ClothItems& list,
                     ShopItem* defaultItem) {
    GameObject* go = Child(area, name);
    TopLeftRect(go, {kListViewWidth, 0});
    auto* stack = go->AddComponent<CustomVerticalLayoutGroup>();
    stack->_isNeedSaveTheWidth = true;
    auto* field = go->AddComponent<SlotsField>();
    field->_rectTransform = go->GetComponent<engine::RectTransform>();
    field->_customVerticalLayoutGroup = stack;
    field->_commonSlot = RarityGroup(go, "Common");
    field->_rareSlot = RarityGroup(go, "Rare");
    field->_epicSlot = RarityGroup(go, "Special");
    GameObject* all = Child(go, "AllItems");
    TopLeftRect(all, {kListViewWidth, 0});
    field->_slotWithAllItems = all->transform();
    if (db)
        for (LootSO* loot : db->LootsSO)
            if (IsKind<Item>(loot)) list._slots.push_back(SkinSlot(all, loot, sounds));
    list._slotsField = field;
    list._defaultItem = defaultItem;
    go->SetActive(false);  // shown by its tab
    return field;
}

ShopTab* Tab(GameObject* tabs, const char* name, const char* title, float x, SlotsField* field, ShopTabs* owner,
             const engine::SpriteRef& sprite) {
    engine::Button* button = Button(tabs, name, {x, 0}, {kTabWidth, kTabHeight});
    GameObject* go = button->gameObject();
    go->GetComponent<engine::Image>()->sprite = sprite;
    auto* tab = go->AddComponent<ShopTab>();
    tab->_defaultColor = kTabTextColor;
    tab->_selectColor = kTabSelectedColor;
    tab->_tabText = Label(go, "Label", title);
    tab->_tabText->color = kTabTextColor;
    tab->_slotsField = field;
    auto* handler = go->AddComponent<TabHandler>();
    handler->_tabs = owner;
    handler->_tab = tab;
    return tab;
}

InventoryCard* WornCard(GameObject* parent, const char* name, Vector2 position) {
    GameObject* go = Child(parent, name);
    Rect(go, position, {220, 260});
    auto* view = go->AddComponent<InventoryCardView>();
    view->_name = KeyedLabel(go, "Name", "invetory.cloth_name_");
    view->_rareImage = Child(go, "Rarity")->AddComponent<engine::Image>();
    view->_skinImage = Child(go, "Picture")->AddComponent<engine::Image>();
    auto* card = go->AddComponent<InventoryCard>();
    card->_inventoryCardView = view;
    return card;
}

// The menu character: one object per head and body item of the item database under a showcase
// model (the bare "Head" stays under every head skin), turned by drags.
MenuCharacterSkin* BuildMenuCharacter(GameObject* platform, MenuCharacterRotator** rotator) {
    GameObject* go = Child(platform, "MenuCharacter");
    go->AddComponent<MenuCharacter>();
    auto* container = go->AddComponent<CharacterSkinContainer>();
    auto* model = go->AddComponent<MenuCharacterSkin>();
    model->_skinContainer = container;
    // The model starts in the default skins (the skin controller only changes what differs); the
    // defaults are the items of old id 0, as the saves will choose them.
    for (const auto& [id, item] : ShopItem::DB()) {
        const bool head = dynamic_cast<HeadShopItem*>(item) != nullptr;
        if (!head && !dynamic_cast<BodyShopItem*>(item)) continue;
        const bool bare = head && item->ItemID == 0;
        GameObject* skin = Child(go, bare ? std::string("Head") : item->ObjectName());
        const bool worn = item->ItemID == 0;
        skin->SetActive(worn);
        if (worn) (head ? model->_currentHeadSkin : model->_currentBodySkin) = skin;
        container->Skins.push_back(SkinObject{item, item->GetID(), skin});
    }
    *rotator = go->AddComponent<MenuCharacterRotator>();
    (*rotator)->_inMenuRotation = kCharacterInMenu;
    (*rotator)->_inShopRotation = kCharacterInShop;
    go->transform()->SetLocalEulerAngles(kCharacterInMenu);
    return model;
}

// On the weapon preview: when the preview is shown (a weapon card was clicked), the preview
// switcher puts it in place of the tab lists, with its close button. Showing it again while it is
// shown changes nothing.
class GunPreviewShownRelay : public engine::Behaviour {
public:
    InventoryPreviewController* _previews = nullptr;
    void OnEnable() override {
        if (_previews && !_previews->IsGunPreviewShown()) _previews->OnSelectCard();
    }
};

}  // namespace

void BuildInventoryScreen(const InventoryScreenParts& p) {
    ShopController* shop = p.shop;
    GameObject* canvasGo = p.shopCanvas;

    // The screen's own canvas and the character's shadow canvas, off until the screen opens.
    Rect(canvasGo, {0, 0}, {1920, 1080});
    shop->_canvas = canvasGo->AddComponent<engine::Canvas>();
    shop->_canvas->sortingOrder = 2;
    shop->_graphicRaycaster = canvasGo->AddComponent<engine::GraphicRaycaster>();
    GameObject* shadow = Child(canvasGo, "CharacterShadow");
    Rect(shadow, {-311, -300}, {400, 120});
    shop->_characterShadow = shadow->AddComponent<engine::Canvas>();
    shop->SetCanvasEnabled(false);

    // The scroll area with one list per tab; the lists and the worn-item cards slide in.
    UIHideAnimation* area = SlidingPanel(canvasGo, "SkinList", {300, -60}, {kListViewWidth, kListViewHeight},
                                         DirectionMove::Down, kSkinListSlide);
    UIHideAnimation* cards = SlidingPanel(canvasGo, "InventoryCards", {-560, -60}, {400, 700}, DirectionMove::Left,
                                          kCardsSlide);
    shop->_hideAnimation = {area, cards};
    GameObject* areaGo = area->gameObject();
    auto* scroll = areaGo->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->viewport = areaGo->GetComponent<engine::RectTransform>();
    auto* focus = areaGo->AddComponent<ImmediatePanelFocus>();
    focus->_itemsInRow = kSkinGridColumns;
    auto* fields = areaGo->AddComponent<SlotFields>();
    fields->_scrollRect = scroll;
    fields->_shopController = shop;

    SlotsField* bodies = SkinList<BodyShopItem>(areaGo, "BodyList", p.lootDB, p.sounds, shop->_bodyClothItems,
                                                ShopItem::DefaultBody);
    SlotsField* heads = SkinList<HeadShopItem>(areaGo, "HeadList", p.lootDB, p.sounds, shop->_hutClothItems,
                                               ShopItem::DefaultHead);
    // The paints have no items to list yet; the weapons' list is the card grid's.
    GameObject* paintsGo = Child(areaGo, "PaintList");
    TopLeftRect(paintsGo, {kListViewWidth, 0});
    auto* paints = paintsGo->AddComponent<SlotsField>();
    paints->_rectTransform = paintsGo->GetComponent<engine::RectTransform>();
    paintsGo->SetActive(false);
    // The weapon tab's list is the card grid's object (its own list when the menu has no grid).
    GameObject* gunsGo = p.grid ? p.grid->gameObject() : Child(areaGo, "GunList");
    const bool gunsShown = gunsGo->activeSelf();
    gunsGo->transform()->SetParent(areaGo->transform(), false);
    TopLeftRect(gunsGo, {kListViewWidth, gunsGo->GetComponent<engine::RectTransform>()
                                             ? gunsGo->GetComponent<engine::RectTransform>()->sizeDelta.y
                                             : 0});
    auto* guns = gunsGo->GetComponent<SlotsField>();
    if (!guns) guns = gunsGo->AddComponent<SlotsField>();
    guns->_rectTransform = gunsGo->GetComponent<engine::RectTransform>();
    // The grid builds its cards when it is first woken and then hides itself.
    if (!p.grid && gunsShown) gunsGo->SetActive(false);
    if (CardGrid* grid = p.grid) {
        grid->_slotsField = guns;
        shop->_cardGrid = grid;
    }
    shop->_slotsField = {bodies, heads, paints};
    shop->_gunSlotsField = guns;

    // The tabs.
    GameObject* tabsGo = Child(canvasGo, "Tabs");
    Rect(tabsGo, {300, 360}, {kListViewWidth, kTabHeight});
    auto* tabs = tabsGo->AddComponent<ShopTabs>();
    tabs->_sounds = p.sounds;
    tabs->_slotFields = fields;
    tabs->_yellowSprite = std::make_shared<engine::Sprite>("tab_yellow", "inventory");
    tabs->_blockedSprite = std::make_shared<engine::Sprite>("tab_blocked", "inventory");
    tabs->_bodyTab = Tab(tabsGo, "BodyTab", "BODY", -330, bodies, tabs, tabs->_yellowSprite);
    tabs->_headTab = Tab(tabsGo, "HeadTab", "HEAD", -110, heads, tabs, tabs->_yellowSprite);
    tabs->_gunTab = Tab(tabsGo, "GunTab", "WEAPONS", 110, guns, tabs, tabs->_yellowSprite);
    tabs->_gunTab->_cardGrid = p.grid;
    tabs->_paintTab = Tab(tabsGo, "PaintTab", "PAINT", 330, paints, tabs, tabs->_yellowSprite);

    // The worn head and body.
    shop->_headInventoryCard = WornCard(cards->gameObject(), "HeadCard", {0, 150});
    shop->_bodyInventoryCard = WornCard(cards->gameObject(), "BodyCard", {0, -150});
    InventoryCard* gunCard = WornCard(cards->gameObject(), "GunCard", {0, -450});
    gunCard->_inventoryCardView->_name->_keyName = "weapon_card.weapon_name_";
    if (p.grid) p.grid->_inventoryCard = gunCard;
    if (p.gunPreview && !p.gunPreview->_inventoryCard) p.gunPreview->_inventoryCard = gunCard;

    // The preview panel: the character picture, the find-in label and the shared equip button.
    GameObject* previewGo = Child(canvasGo, "SkinPreview");
    Rect(previewGo, {-311, 0}, {600, 900});
    auto* preview = previewGo->AddComponent<SkinPreviewInfoPanelView>();
    preview->_canvasScaler = p.menuCanvas ? p.menuCanvas->GetComponent<engine::CanvasScaler>() : nullptr;
    preview->_image = Rect(Child(previewGo, "Character"), {0, 60}, {520, 520});
    preview->_mainCharacterParticle = Child(previewGo, "EquipParticles")->AddComponent<engine::ParticleSystem>();
    preview->_findInText = Child(previewGo, "FindIn");
    preview->_findInText->SetActive(false);
    engine::Button* equip = Button(previewGo, "EquipButton", {0, -380}, {320, 120});
    preview->_equipButton = equip;
    preview->_buttonText = Label(equip->gameObject(), "Label", "EQUIP");
    {
        engine::Handle<SkinPreviewInfoPanelView> handle(preview);
        equip->onClick.AddPersistent(handle, [handle] { handle->OnEquipButtonClick(); });
    }
    shop->_skinPreviewInfoPanelView = preview;
    shop->_equipButton = equip;
    shop->_nameField = Label(previewGo, "SkinName", "");

    // The preview switcher: the tabs and the worn-item cards, or the weapon preview with its close
    // button (the card grid stays, so another card can be picked while the preview shows).
    auto* previews = canvasGo->AddComponent<InventoryPreviewController>();
    previews->_tabsFields = tabsGo;
    previews->_gunPanel = cards->gameObject();
    GameObject* closePreview = Button(canvasGo, "ClosePreviewButton", {760, 420}, {100, 100})->gameObject();
    previews->_closeButton = closePreview;
    closePreview->SetActive(false);
    {
        engine::Handle<InventoryPreviewController> handle(previews);
        closePreview->GetComponent<engine::Button>()->onClick.AddPersistent(
            handle, [handle] { handle->OnInfoPanelClose(); });
    }
    shop->_inventoryPreviewController = previews;
    if (p.grid) p.grid->_inventoryPreviewController = previews;
    if (p.gunPreview) {
        previews->_gunPreview = p.gunPreview->gameObject();
        p.gunPreview->gameObject()->AddComponent<GunPreviewShownRelay>()->_previews = previews;
    }
    fields->_inventoryPreviewController = previews;

    // The menu character and its touch area (over the character, left while the screen is open).
    MenuCharacterRotator* rotator = nullptr;
    MenuCharacterSkin* model = p.previewPlatform ? BuildMenuCharacter(p.previewPlatform, &rotator) : nullptr;
    CharacterRotationField* turnArea = nullptr;
    if (p.menuCanvas) {
        GameObject* areaObject = Child(p.menuCanvas, "CharacterRotationField");
        // Under the menu's buttons: drawn first, so every button over it takes its own taps.
        areaObject->transform()->SetAsFirstSibling();
        auto* rect = Rect(areaObject, {0, 0}, {600, 900});
        areaObject->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
        turnArea = areaObject->AddComponent<CharacterRotationField>();
        turnArea->_rectTransform = rect;
        turnArea->_menuCharacterRotator = rotator;
    }

    // The skin events: the selection dresses the menu character, the equip the player (the skin
    // controller keeps one record for both and shows it on the model).
    if (SkinController* skins = p.skins) {
        skins->_menuCharacterSkin = model;
        engine::Handle<SkinController> h(skins);
        auto head = [h](ShopItem* item) {
            if (h) h->OnHeadSkinChanged(item);
        };
        auto body = [h](ShopItem* item) {
            if (h) h->OnBodySkinChanged(item);
        };
        ShopController::Events& e = shop->_events;
        e._onHeadSkinChanged.AddPersistent(h, head);
        e._onHeadSkinEquiped.AddPersistent(h, head);
        e._onBodySkinChanged.AddPersistent(h, body);
        e._onBodySkinEquiped.AddPersistent(h, body);
        e._onPaintChanged.AddPersistent(h, [h](ShopItem* item) {
            if (h) h->OnPaintChanged(item);
        });
    }

    // The menu camera glides aside while the screen is open.
    CameraMover* cameraMover = nullptr;
    if (p.menuCamera) {
        cameraMover = p.menuCamera->gameObject()->AddComponent<CameraMover>();
        cameraMover->_defaultPosition = kMenuCameraHome;
        cameraMover->_shopPosition = kMenuCameraShop;
        cameraMover->_moveDuration = kCameraGlideSeconds;
    }

    // The menu's inventory button and the screen's close button.
    if (p.menuController && p.menuCanvas) {
        MainMenuController* menu = p.menuController;
        engine::Handle<MainMenuController> hMenu(menu);
        engine::Handle<ShopTabs> hTabs(tabs);
        engine::Handle<CameraMover> hCamera(cameraMover);
        engine::Handle<CharacterRotationField> hArea(turnArea);
        engine::Handle<MenuCharacterRotator> hRotator(rotator);
        // The button the weapon side put on the menu already opens the screen; else one is made.
        engine::Transform* existing = p.menuCanvas->transform()->Find("InventoryButton");
        engine::Button* open = existing ? existing->GetComponent<engine::Button>() : nullptr;
        const bool opens = open != nullptr;
        if (!open) open = Button(p.menuCanvas, "InventoryButton", {-700, 160}, {200, 160});
        open->onClick.AddPersistent(hMenu, [hMenu, hTabs, hCamera, hArea, hRotator, opens] {
            if (!opens) hMenu->OpenShop();
            // The first opening shows the body skins; later ones the tab chosen last.
            if (hTabs && !hTabs->CurrentTab()) hTabs->OpenSkinTab();
            if (hCamera) hCamera->MoveToShop();
            if (hArea) hArea->SetShopPosition();
            if (hRotator) hRotator->SetShopRotation();
        });
        engine::Button* close = Button(canvasGo, "CloseButton", {860, 480}, {100, 100});
        close->onClick.AddPersistent(hMenu, [hMenu, hCamera, hArea, hRotator] {
            hMenu->CloseShop();
            if (hCamera) hCamera->MoveToDefault();
            if (hArea) hArea->SetMenuPosition();
            if (hRotator) hRotator->SetMenuRotation();
        });
    }
}

}  // namespace Tolvern::Scenes
