#pragma once
// One skin kind's list on the inventory screen (heads or bodies): the equipped and the selected
// skin, the slots by item, and the two events the screen forwards (selected: preview on the
// character; changed: the player's choice, saved).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class ShopItem;
class ShopSlot;
class SkinPreviewInfoPanelView;
class SlotsField;

class ClothItems {
public:
    ShopItem* _defaultItem = nullptr;  // worn when nothing is equipped
    SlotsField* _slotsField = nullptr;  // this kind's tab list
    engine::Transform* _slotWithAllItems = nullptr;  // not read
    std::vector<ShopSlot*> _slots;
    engine::Event<ShopItem*> OnSkinChanged;
    engine::Event<ShopItem*> OnSkinSelected;
    ShopSlot* _lastEquipedSlot = nullptr;  // written, never read
    SkinPreviewInfoPanelView* _skinPreviewInfoPanelView = nullptr;
    engine::Button* _equipButton = nullptr;
    engine::Text* _nameField = nullptr;

    ShopItem* EquipedSkin = nullptr;
    ShopItem* SelectSkin = nullptr;

    SlotsField* GetSlotsField() const { return _slotsField; }
    ShopSlot* EquipedSkinSlot() const { return GetSlot(EquipedSkin); }
    ShopSlot* SelectedSkinSlot() const { return GetSlot(SelectSkin); }

    ClothItems() = default;
    ClothItems(const ClothItems&) = delete;
    ClothItems& operator=(const ClothItems&) = delete;
    ~ClothItems();

    void SetCurrentSkin(ShopItem* equipedItem, engine::Button* equipButton, engine::Text* nameField,
                        SkinPreviewInfoPanelView* panel);
    void InitSlots();
    // The first slot whose item has the same asset name; null for none.
    ShopSlot* GetSlot(const ShopItem* item) const;

    void OnSlotSelected(ShopItem* item);
    void OnSlotEquiped(ShopItem* item);
    void OnSlotUnequiped();
    // The shared equip button: acts only while this list's tab list is shown.
    void OnEquipClick();
    void OnOpen(ShopItem* equipedItem);
    void OnClose();
    void OnTabSwitched();

private:
    bool IsTabActive() const;
    void ShowName(const ShopItem* item);

    // Insertion order is the slots' order; the index maps an item to its place.
    std::vector<std::pair<ShopItem*, ShopSlot*>> _slotsOfId;
    std::unordered_map<const ShopItem*, size_t> _slotIndex;
    // The shared equip button this list listens to (both lists listen to the same one).
    engine::Handle<engine::Button> _listenedButton;
    engine::EventToken _equipListener{};
};

}  // namespace Tolvern
