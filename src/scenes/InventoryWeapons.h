#pragma once
// The inventory's weapon side and health panel as the main menu builds them: the weapon card
// grid (one card per gun of the grid's loot group), the weapon preview with its stat rows and
// buttons, the older loot info panel, the health panel, and on the menu the inventory button
// with its upgrade badge and new-item dot. The weapon manager takes the grid's gun items, so an
// upgrade here is the level a match plays with.

namespace engine {
class GameObject;
}

namespace Tolvern {
class CardGrid;
class GunPreviewInfoPanel;
class GunUpgradeView;
class HealthView;
class LootContainer;
class LootInfoPanelView;
class MainMenuController;
class NewShopItemDetector;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// The loot group of the weapon cards, in data/economy/boxes.json.
inline constexpr const char* kWeaponGridGroup = "WeaponGridGroup";
inline constexpr const char* kWeaponCardTemplate = "WeaponCard";
// Width of a stat row's full bar, in canvas units.
inline constexpr float kStatBarWidth = 300;

struct InventoryWeaponsParts {
    CardGrid* grid = nullptr;
    LootContainer* guns = nullptr;
    GunPreviewInfoPanel* preview = nullptr;
    LootInfoPanelView* lootInfo = nullptr;
    HealthView* health = nullptr;
    GunUpgradeView* badge = nullptr;
    NewShopItemDetector* newItems = nullptr;
};

// Builds "WeaponTab", "GunPreview", "LootInfo" and "HealthPanel" under the shop canvas and
// "InventoryButton" on the menu canvas (it opens the inventory through the menu controller).
// Needs the loot catalogue, the wallets, the box scene (its card reveal and cloth box) and the
// main shop built before; without the catalogue or the grid's group it logs and builds nothing.
InventoryWeaponsParts BuildInventoryWeapons(engine::GameObject* shopCanvas, engine::GameObject* menuCanvas,
                                            MainMenuController* menu, GunUpgradeView* badge);

}  // namespace Tolvern::Scenes
