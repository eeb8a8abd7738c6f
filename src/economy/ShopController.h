#pragma once
// The inventory screen's controller (the "shop" of the menu): the weapon grid, the two skin lists
// and their shared preview panel, the cards of the worn items, the player's saved skin choice and
// the skin events the scene forwards to the skin controller.
#include <vector>

#include "economy/CharacterSkinID.h"
#include "economy/ShopItem.h"
#include "economy/inventory/ClothItems.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Text;
}  // namespace engine

namespace Tolvern {

class CardGrid;
class InventoryCard;
class InventoryPreviewController;
class MainShop;
class ShopPurchaseData;
class SkinPreviewInfoPanelView;
class SlotsField;
class UIHideAnimation;

class ShopController : public engine::Behaviour {
public:
    // The scene-wired mirrors of the controller's skin events.
    struct Events {
        bool _useEvents = true;
        EngineEventShopItem _onHeadSkinChanged;
        EngineEventShopItem _onBodySkinChanged;
        EngineEventShopItem _onPaintChanged;
        EngineEventShopItem _onHeadSkinEquiped;
        EngineEventShopItem _onBodySkinEquiped;

        // With `_useEvents`: each mirror is raised by the controller's event of the same name.
        static void TrySubscribeEvents(ShopController* controller);
    };

    // --- scene values
    ShopPurchaseData* _shopPurchaseData = nullptr;  // legacy purchases; not used here
    CardGrid* _cardGrid = nullptr;
    std::vector<SlotsField*> _slotsField;  // every tab list
    SlotsField* _gunSlotsField = nullptr;  // not read
    ClothItems _hutClothItems;             // heads
    ClothItems _bodyClothItems;
    InventoryPreviewController* _inventoryPreviewController = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;
    engine::Canvas* _characterShadow = nullptr;
    InventoryCard* _headInventoryCard = nullptr;
    InventoryCard* _bodyInventoryCard = nullptr;
    engine::GameObject* _characterWithGun = nullptr;     // not read
    engine::GameObject* _characterWithoutGun = nullptr;  // not read
    SkinPreviewInfoPanelView* _skinPreviewInfoPanelView = nullptr;
    engine::Button* _equipButton = nullptr;
    engine::Text* _nameField = nullptr;
    std::vector<UIHideAnimation*> _hideAnimation;  // slide in when the screen opens
    Events _events;
    // The menu's main shop (cards for gems, boxes, daily rewards), when the scene has one.
    MainShop* _mainShop = nullptr;

    // The player's saved skin choice (taken from the loaded shop save by Init).
    CharacterSkinID* _characterSkinID = nullptr;

    // A skin was selected (previewed).
    engine::Event<ShopItem*> OnHeadSkinChanged;
    engine::Event<ShopItem*> OnBodySkinChanged;
    engine::Event<ShopItem*> OnPaintChanged;  // nothing raises it
    // A skin was equipped.
    engine::Event<ShopItem*> OnHeadSkinEquiped;
    engine::Event<ShopItem*> OnBodySkinEquiped;

    CardGrid* GetCardGrid() const { return _cardGrid; }
    ClothItems& HutClothItems() { return _hutClothItems; }
    ClothItems& BodyClothItems() { return _bodyClothItems; }

    // Wires the events, takes the saved skin choice and gives each list its worn skin.
    void Init();
    void OnOpen();
    void OnClose();
    // The tab switcher's call: each list re-shows its selection when its tab is the shown one.
    void OnTabChanged();
    // Stores the worn head and body (database and old ids) through the skin save.
    void OnSkinSave();
    // The skin-unlocked analytics report for the item.
    void OnItemUnlock(const ShopItem* item);
    void SetCanvasEnabled(bool enabled);
    // Back to the worn skins and the equipped gun (only with a skin choice).
    void SelectSkinsWhenClosed();

    // Opens the main shop on its gem cards (for a player short of gems); false without one.
    bool OpenMainShopOnGems();

    bool IsInitialized() const { return _initialized; }
    bool IsOpen() const { return _open; }

private:
    void SubscribeEvents();

    bool _initialized = false;
    bool _open = false;
};

}  // namespace Tolvern
