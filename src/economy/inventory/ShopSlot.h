#pragma once
// One skin of an inventory list: its picture on the open or the locked side, the select frame,
// the equipped mark, the new-skin dot and where a locked skin is found.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "economy/inventory/OpenPlace.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Tolvern {

class DynamicTextEvent;
class LootSO;
class ShopItem;
class SoundHolder;

class ShopSlot : public engine::Behaviour {
public:
    SoundHolder* _sounds = nullptr;
    LootSO* _shopItem = nullptr;  // wraps a skin item
    bool _isEquiped = false;
    OpenPlace _findInPlace = OpenPlace::SkinBox;
    engine::Image* _slotImage = nullptr;
    engine::Image* _slotBackground = nullptr;
    engine::Image* _shine = nullptr;
    engine::GameObject* _selectText = nullptr;  // not read
    engine::GameObject* _selectFrame = nullptr;
    engine::GameObject* _equipedInfo = nullptr;
    engine::GameObject* _infoDot = nullptr;
    engine::GameObject* _equipButton = nullptr;
    DynamicTextEvent* _nameText = nullptr;
    std::string _nameTextLocalizationKeyName;  // not read
    DynamicTextEvent* _openPlaceText = nullptr;
    std::string _openPlaceTextLocalizationKeyName;  // not read
    engine::GameObject* _closedPanel = nullptr;
    std::function<void(ShopItem*)> _onSlotSelected;
    std::function<void(ShopItem*)> _onSlotEquiped;
    std::function<void()> _onSlotUnequiped;

    LootSO* ShopItem() const { return _shopItem; }
    // The wrapped skin item, or null.
    Tolvern::ShopItem* Item() const;
    bool IsEquiped() const { return _isEquiped; }

    // Binds the list's callbacks (the selection callback also marks the slot clicked) and shows
    // the slot on its side.
    void Init(std::function<void(Tolvern::ShopItem*)> onSlotSelected, std::function<void(Tolvern::ShopItem*)> onEquiped,
              std::function<void()> onUnequiped);
    void SetShopItem();
    void SetShopItem(LootSO* loot) { _shopItem = loot; }
    // "default" (any case) shows under the key "anywindow.".
    void GetLocaleLootName(const std::string& name);
    void RefreshShopItem();
    void UnblockItem();
    void OnSlotUnlocked() { UnblockItem(); }
    void BlockItem();
    // A tap: (with sound) the card-selected sound, the selection callback, and the equip button
    // for an open skin that is not worn.
    void Clicked(bool isSound);
    void OnClickSlot(Tolvern::ShopItem* item);
    void Equiped(bool isSound);
    void Unlicked();
    void Unequiped();

private:
    void OpenView();
    void ClosedView();
};

}  // namespace Tolvern
