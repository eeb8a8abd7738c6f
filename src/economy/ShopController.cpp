#include "economy/ShopController.h"

#include "engine/scene/GameObject.h"

namespace Tolvern {

// The shop's cards, slots, skin lists and inventory belong to the shop screens; this controller
// owns the canvas and the info panel.
void ShopController::Init() {
    _initialized = true;
}

void ShopController::OnOpen() {
    _open = true;
    if (_shopCanvas) _shopCanvas->SetActive(true);
}

void ShopController::OnClose() {
    if (_infoPanel) _infoPanel->SetActive(false);
    if (_shopCanvas) _shopCanvas->SetActive(false);
    _open = false;
}

}  // namespace Tolvern
