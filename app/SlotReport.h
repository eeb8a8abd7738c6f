#pragma once
// The console's account of the main menu's loot-box slots: which slot holds which box in which
// state, one line a slot.
#include <string>
#include <vector>

namespace Tolvern::App {

// "[result] slot 0: gun box (5 s), WaitForTimerStart, 00:00:05 left" or "[result] slot 1: empty";
// nothing when the menu has no slots.
std::vector<std::string> SlotLines();

}  // namespace Tolvern::App
