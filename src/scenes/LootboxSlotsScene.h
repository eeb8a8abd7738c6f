#pragma once
// The main menu's three loot-box slots with their pop-up, the restore of their timers from the
// saves and the game clock, the advertisement show counter, and the post-match offer that hands
// a won match's box to them.
#include <array>

#include "economy/LootContainer.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {
class LootboxDispenser;
class LootboxSlotsController;
class LootBoxInfoPanel;
class RewardShowCounter;
class WinController;
}  // namespace Tolvern

namespace Tolvern::Scenes {

inline constexpr const char* kLootboxSlotPath = "MainMenu/Canvas/LootboxSlots/Slot{0}/Box";
inline constexpr const char* kLootboxPanelPath = "MainMenu/LootBoxInfoPanel";

// The box kinds of the slots: a gun, cloth and large box of two hours, and the short first box.
class LootboxKinds : public engine::Behaviour {
public:
    std::array<LootboxSO, 3> regular;
    LootboxSO shortBox;
};

struct LootboxSlotsParts {
    LootboxSlotsController* slots = nullptr;
    LootBoxInfoPanel* panel = nullptr;
    RewardShowCounter* counter = nullptr;
};

// Builds the slots under the menu's canvas, the pop-up under the menu, the counter and the
// slot restore on `controllers` (always active), and binds the restore to the game clock.
LootboxSlotsParts BuildLootboxSlots(engine::GameObject* menu, engine::GameObject* menuCanvas,
                                    engine::GameObject* controllers);

// The dispenser's offer after each won result.
void BindPostMatchOffer(WinController* result, LootboxDispenser* dispenser);

}  // namespace Tolvern::Scenes
