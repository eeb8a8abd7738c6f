#pragma once
// The weapon preview's controller: binds the selected card's gun to the view and the stat rows,
// and runs the three buttons: upgrade for coins and cards, equip, 20 cards for an advertisement.
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

class CardGrid;
class CardShooter;
class GunPreviewInfoPanelView;
class GunSO;
class InventoryCard;
class LootItemStat;
class LootSO;
class ShopCard;
class SoundHolder;

class GunPreviewInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kGetGunPlacement = "get_gun";
    static constexpr int kCardsForAdvertisement = 20;

    CardGrid* _shopCardGrid = nullptr;
    SoundHolder* _sounds = nullptr;
    InventoryCard* _inventoryCard = nullptr;
    std::vector<LootItemStat*> _itemStats;
    CardShooter* _cardShooter = nullptr;
    GunPreviewInfoPanelView* _gunPreviewInfoPanelView = nullptr;

    void OnSelectLoot(ShopCard* card, bool isEquipedLoot, bool isSound);
    void FillStatsFieldData(GunSO* gun, bool isOpen);
    void OnLootValueChange(bool isAnimation);
    void OnUnselected();
    // Button handlers.
    void OnUpgradeClick();
    void OnEquipClicked();
    void OnWatchAdGetGun();

    GunSO* Gun() const;
    LootSO* Loot() const { return _lootSO; }
    ShopCard* SelectedCard() const { return _selectedShopCard; }
    // The coins of the next upgrade of the bound gun (0 without one).
    int Price() const;
    // The coins cover the price and the loot holds the cards.
    bool IsCanUpgrade() const;

private:
    GunPreviewInfoPanelView* View();

    ShopCard* _selectedShopCard = nullptr;
    LootSO* _lootSO = nullptr;
};

}  // namespace Tolvern
