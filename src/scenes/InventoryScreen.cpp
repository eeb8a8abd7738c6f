#include "scenes/InventoryScreen.h"

#include "economy/ShopController.h"
#include "economy/inventory/ShopRareGroupView.h"
#include "economy/inventory/SlotsField.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SkinCatalogue.h"
#include "ui/kit/Layouts.h"
#include "ui/kit/UIHideAnimation.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

engine::RectTransform* Rect(GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// A panel that slides home from `distance` away along `direction`; its home is where it is now,
// so the slide is set up while the panel is off.
UIHideAnimation* SlidingPanel(GameObject* parent, const char* name, engine::Vector2 home, DirectionMove direction,
                              float distance) {
    GameObject* panel = Child(parent, name);
    Rect(panel, home, {900, 700});
    panel->SetActive(false);
    auto* slide = panel->AddComponent<UIHideAnimation>();
    slide->_hideDirection = direction;
    slide->_distanceToMove = distance;
    panel->SetActive(true);
    return slide;
}

}  // namespace

void BuildInventoryPanels(GameObject* shopCanvas, ShopController* shop) {
    // The screen's own canvas, off until the screen opens.
    shopCanvas->AddComponent<engine::RectTransform>();
    shop->_canvas = shopCanvas->AddComponent<engine::Canvas>();
    shop->_canvas->sortingOrder = 2;
    shop->_graphicRaycaster = shopCanvas->AddComponent<engine::GraphicRaycaster>();
    shop->SetCanvasEnabled(false);
    UIHideAnimation* list = SlidingPanel(shopCanvas, "SkinList", {300, -60}, DirectionMove::Down, kSkinListSlide);
    UIHideAnimation* cards = SlidingPanel(shopCanvas, "InventoryCards", {-560, -60}, DirectionMove::Left, kCardsSlide);
    shop->_hideAnimation = {list, cards};

    // The head skins' group: a vertical stack holding the slot grid.
    GameObject* group = Child(list->gameObject(), "HeadGroup");
    Rect(group, {0, 0}, {900, 0});
    auto* stack = group->AddComponent<CustomVerticalLayoutGroup>();
    stack->_isNeedSaveTheWidth = true;
    GameObject* slots = Child(group, "Slots");
    Rect(slots, {0, 0}, {900, 0});
    auto* grid = slots->AddComponent<CustomGridLayoutGroup>();
    grid->_horizontalOffset = kSkinGridOffsetX;
    grid->_verticalOffset = kSkinGridOffsetY;
    grid->_horizontalSpace = grid->_verticalSpace = kSkinSlotSpace;
    grid->_column = kSkinGridColumns;
    for (const SkinRow& row : SkinCatalogue::HeadRows()) Rect(Child(slots, row.name), {0, 0}, {kSkinSlotWidth, kSkinSlotHeight});
    auto* rare = group->AddComponent<ShopRareGroupView>();
    rare->_slotCustomGridLayoutGroup = grid;
    auto* field = list->gameObject()->AddComponent<SlotsField>();
    field->_commonSlot = rare;
    shop->_slotsField = {field};
}

}  // namespace Tolvern::Scenes
