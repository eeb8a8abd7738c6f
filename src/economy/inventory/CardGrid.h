#pragma once
// The inventory's weapon tab: one card per gun loot, open guns first, locked ones after; the
// clicked card feeds the preview panel, the equipped card carries the equipped mark.
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Templates.h"
#include "weapons/WeaponType.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tolvern {

class GunPreviewInfoPanel;
class InventoryCard;
class InventoryPreviewController;
class LootGroupDB;
class LootInfoPanelView;
class ShopCard;
class ShopRareGroupView;
class SlotsField;

class CardGrid : public engine::Behaviour {
public:
    // The two menu tutorials that take a card when the grid builds (the pistol's and the
    // bazooka's): each receives its gun's card.
    std::function<void(ShopCard*)> _pistolUpgradeTutorial;
    std::function<void(ShopCard*)> _bazookaSelectedTutorial;
    GunPreviewInfoPanel* _gunPreviewInfoPanel = nullptr;
    InventoryPreviewController* _inventoryPreviewController = nullptr;
    InventoryCard* _inventoryCard = nullptr;
    engine::Transform* _availableItemGroup = nullptr;
    engine::Transform* _closedItemGroup = nullptr;   // not read
    engine::RectTransform* _openField = nullptr;    // not read
    std::vector<ShopRareGroupView*> _shopRareGroupView;
    engine::Template _cardInstance;  // one card
    LootInfoPanelView* _lootInfoPanelView = nullptr;
    LootGroupDB* _gunDB = nullptr;
    // The grid's own slot list (on the same object); found there when unset.
    SlotsField* _slotsField = nullptr;

    void RefreshCards();
    void SelectCardByWeaponType(WeaponType type);
    void RefreshLootInfo();
    void OnShopOpen();
    void OnShopClose();
    void DelayRefresh();
    void OnCardSelected(ShopCard* card);
    void OnOpenInfoGunPanel();
    void OnItemEquiped();

    engine::Transform* AvailableItemGroup() const { return _availableItemGroup; }
    ShopCard* ClickedCard() const { return _clickedCard; }
    ShopCard* EquipedLoot() const { return _equipedLoot; }
    const std::vector<ShopCard*>& Cards() const { return _cardRenderer; }
    // The card of the first gun of that type, or none.
    ShopCard* CardOfWeaponType(WeaponType type) const;
    WeaponType SelectedWeaponType() const { return _selectedWeaponType; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<ShopCard*> _cardRenderer;
    ShopCard* _clickedCard = nullptr;
    ShopCard* _equipedLoot = nullptr;
    WeaponType _selectedWeaponType = WeaponType::Pistol;
    bool _built = false;
};

}  // namespace Tolvern
