#pragma once
// The inventory screen of the main menu: its canvas with the tabs (body skins, head skins,
// weapons, paints), the scroll area whose content is the chosen tab's list, the skin lists (one
// slot per skin loot of the catalogue, grouped by rarity), the skin preview panel with its equip
// button, the cards of the worn head and body, the menu character (a showcase model of every
// skin, turned by the touch area over it) and the menu camera's glide to the screen.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Tolvern {
class CardGrid;
class GunPreviewInfoPanel;
class LootDB;
class MainMenuController;
class ShopController;
class SkinController;
class SoundHolder;
}  // namespace Tolvern

namespace Tolvern::Scenes {

// Slot size and grid spacing of the skin groups, in canvas units.
inline constexpr float kSkinSlotWidth = 180, kSkinSlotHeight = 220, kSkinSlotSpace = 16;
inline constexpr float kSkinGridOffsetX = 20, kSkinGridOffsetY = -20;
inline constexpr int kSkinGridColumns = 4;
// How far the panels start from home: the tab lists from below, the worn-item cards from the left.
inline constexpr float kSkinListSlide = 600, kCardsSlide = 500;
// The visible part of the scroll area.
inline constexpr float kListViewWidth = 900, kListViewHeight = 700;
// The menu camera's local positions in the menu and on the inventory, and its glide.
inline constexpr float kCameraGlideSeconds = 0.5f;

struct InventoryScreenParts {
    engine::GameObject* shopCanvas = nullptr;  // carries the controller
    ShopController* shop = nullptr;
    LootDB* lootDB = nullptr;  // the catalogue's loots: one slot per skin loot
    SoundHolder* sounds = nullptr;
    MainMenuController* menuController = nullptr;
    engine::GameObject* menuCanvas = nullptr;        // the inventory button's place
    engine::GameObject* previewPlatform = nullptr;   // the menu character's place
    engine::Camera* menuCamera = nullptr;
    SkinController* skins = nullptr;
    // The weapon tab's card grid and the weapon preview, when the menu has them.
    CardGrid* grid = nullptr;
    GunPreviewInfoPanel* gunPreview = nullptr;
};

// Builds the screen under the shop canvas and wires it: the skin events dress the menu character
// (selection) and the player (equip) through the skin controller; the inventory button opens the
// screen on its current tab (the body skins the first time), the close button closes it. The
// grid's list becomes the weapon tab's list in the scroll area; an inventory button already on
// the menu canvas is used, else one is made.
void BuildInventoryScreen(const InventoryScreenParts& parts);

}  // namespace Tolvern::Scenes
