#pragma once
// The main menu's seven guided steps under the tutorial sequencer, bound to the menu's real
// controls, and the coordinator's references.
namespace engine {
class GameObject;
}

namespace Tolvern {
class LootDB;
class MainMenu;
class MainShop;
}  // namespace Tolvern

namespace Tolvern::Scenes {

struct HeroWayParts;
struct InventoryWeaponsParts;
struct LootboxSlotsParts;

inline constexpr const char* kMenuTutorialsPath = "MainMenu/Tutorials";

// After the hero way, the slots, the boxes, the main shop and the inventory are built (`shop`
// may be none).
void BuildMenuTutorials(engine::GameObject* menu, MainMenu* mainMenu, const HeroWayParts& heroWay,
                        const LootboxSlotsParts& slots, MainShop* shop, engine::GameObject* shopCanvas,
                        const InventoryWeaponsParts& weapons, LootDB* lootDB);

}  // namespace Tolvern::Scenes
