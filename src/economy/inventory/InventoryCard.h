#pragma once
// The small card of an equipped item on the inventory screen (the worn head, the worn body, the
// equipped gun): its name, rarity background and picture.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace Tolvern {

class DynamicTextEvent;
class ShopController;
class ShopItem;

class InventoryCardView : public engine::Behaviour {
public:
    DynamicTextEvent* _name = nullptr;
    engine::Image* _rareImage = nullptr;
    engine::Image* _skinImage = nullptr;
    std::string _defaultKey;  // the name label's key as the scene set it

    // Keeps the name label's key as the default.
    void Init();
};

class InventoryCard : public engine::Behaviour {
public:
    ShopController* _shopController = nullptr;  // not read
    InventoryCardView* _inventoryCardView = nullptr;

    // Nothing for no item. Else the name shows under "anywindow." for an item named "default"
    // (any case), under the view's default key otherwise; the rarity background and the
    // picture follow the item.
    void SetLoot(const ShopItem* item);

protected:
    // Takes the view on the same object and initialises it.
    void Awake() override;
};

}  // namespace Tolvern
