#pragma once
namespace Tolvern {
// The boxes' part of the game's set-up: the animation-event handlers of the box scene and the
// reset of the boxes' single instances.
void RegisterBoxes();
}  // namespace Tolvern
