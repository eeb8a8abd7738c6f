#pragma once
// The inventory screen's panels as far as they exist: the skin list's head-skin group (one
// slot per catalogue head skin, in a column-mode grid) and the two panels that slide in when
// the screen opens.

namespace engine {
class GameObject;
}

namespace Tolvern {
class ShopController;
}

namespace Tolvern::Scenes {

// Slot size and grid spacing of the skin groups, in canvas units.
inline constexpr float kSkinSlotWidth = 180, kSkinSlotHeight = 220, kSkinSlotSpace = 16;
inline constexpr float kSkinGridOffsetX = 20, kSkinGridOffsetY = -20;
inline constexpr int kSkinGridColumns = 4;
// How far the panels start from home: the skin list from below, the worn-item cards from the left.
inline constexpr float kSkinListSlide = 600, kCardsSlide = 500;

// Builds "SkinList" (with "HeadGroup/Slots") and "InventoryCards" under the shop canvas and
// gives them to the controller.
void BuildInventoryPanels(engine::GameObject* shopCanvas, ShopController* shop);

}  // namespace Tolvern::Scenes
