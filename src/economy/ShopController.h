#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class MainShop;
class ShopRareGroupView;
class UIHideAnimation;

// The skin shop's controller as the menu drives it: set-up, open and close.
class ShopController : public engine::Behaviour {
public:
    engine::GameObject* _shopCanvas = nullptr;
    engine::GameObject* _infoPanel = nullptr;
    // Panels that slide in when the screen opens.
    std::vector<UIHideAnimation*> _hideAnimation;
    // The rarity groups of the skin lists, laid out again at each opening.
    std::vector<ShopRareGroupView*> _rareGroups;

    // The menu's main shop (cards for gems, boxes, daily rewards), when the scene has one.
    MainShop* _mainShop = nullptr;

    // Subscribes the shop's events and applies the saved skin choice to the skin lists.
    void Init();
    // Shows the shop canvas, lays the skin groups out and slides its panels in.
    void OnOpen();
    // Closes the info panel, reselects the worn skins and hides the shop canvas.
    void OnClose();

    // Opens the main shop on its gem cards (for a player short of gems); false without one.
    bool OpenMainShopOnGems();

    bool IsInitialized() const { return _initialized; }
    bool IsOpen() const { return _open; }

private:
    bool _initialized = false;
    bool _open = false;
};

}  // namespace Tolvern
