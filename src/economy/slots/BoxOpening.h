#pragma once
// Where the slots and the post-match offer open a box: every box is opened through the menu's
// box container by its box index (0 gun box, 1 cloth box, 2 large box).
#include "engine/core/GameState.h"

namespace Tolvern {

class SlotBoxOpening {
public:
    // Raised with the box index of every opening asked for, before the container opens it.
    static inline engine::StaticEvent<int> OnOpenBox;
    // Whether the menu's box container would open box `boxIndex` now.
    static bool CanOpenBox(int boxIndex);
    // Opens box `boxIndex` through the box container of the menu (`BoxContainer::OpenBoxByIndex`);
    // false when it was refused (no container, or a box is shown): nothing was opened.
    static bool OpenBoxByIndex(int boxIndex);
};

}  // namespace Tolvern
