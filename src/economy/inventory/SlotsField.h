#pragma once
// One tab list of the inventory: the slots of one kind, sorted into the common, rare and special
// groups each time the screen opens (open skins first, the skins owned from the start at the
// front, locked skins after them).
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tolvern {

class CustomVerticalLayoutGroup;
class ShopRareGroupView;
class ShopSlot;

class SlotsField : public engine::Behaviour {
public:
    engine::RectTransform* _rectTransform = nullptr;  // the content rectangle
    engine::GameObject* _notOpenYetText = nullptr;    // optional
    engine::Transform* _slotWithAllItems = nullptr;   // the children carry the slots
    ShopRareGroupView* _commonSlot = nullptr;         // optional, each
    ShopRareGroupView* _rareSlot = nullptr;
    ShopRareGroupView* _epicSlot = nullptr;
    CustomVerticalLayoutGroup* _customVerticalLayoutGroup = nullptr;
    std::vector<ShopSlot*> _shopSlots;  // built once
    int _closedItemsCount = 0;

    engine::RectTransform* RectTransform() const { return _rectTransform; }
    engine::GameObject* GameObject() { return gameObject(); }

    // The groups that exist; the first time, the vertical stack of this object and the slots of
    // the children of `_slotWithAllItems`, in child order.
    void Init();
    // Sorts every slot into its rarity group and lays the list out.
    void OnShopOpen();
    // Moves each slot of `slots` into `group` (owned-from-start first, else last) and refreshes it.
    void SetClosetCard(const std::vector<ShopSlot*>& slots, ShopRareGroupView* group);
    // Lays the groups out, then the list's own stack.
    void RefreshActivness();

private:
    // Reused lists of the locked slots by rarity.
    std::vector<ShopSlot*> _closed[3];
};

}  // namespace Tolvern
