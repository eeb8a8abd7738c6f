#include "economy/ShopController.h"

#include "economy/inventory/ShopRareGroupView.h"
#include "economy/shop/MainShop.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/UIHideAnimation.h"

namespace Tolvern {

// The shop's cards, slots, skin lists and inventory belong to the shop screens; this controller
// owns the canvas and the info panel.
void ShopController::Init() {
    for (ShopRareGroupView* group : _rareGroups)
        if (group) group->Init();
    _initialized = true;
}

void ShopController::OnOpen() {
    _open = true;
    if (_shopCanvas) _shopCanvas->SetActive(true);
    for (ShopRareGroupView* group : _rareGroups)
        if (group) group->RefreshSlotActive();
    for (UIHideAnimation* panel : _hideAnimation)
        if (panel) panel->StartHide();
}

bool ShopController::OpenMainShopOnGems() {
    if (!_mainShop) return false;
    _mainShop->OnPanelOpen();
    _mainShop->FocusOnGemPanel();
    return true;
}

void ShopController::OnClose() {
    if (_infoPanel) _infoPanel->SetActive(false);
    if (_shopCanvas) _shopCanvas->SetActive(false);
    _open = false;
}

}  // namespace Tolvern
