#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class BattleRoyalOffMode;
class RBBox;
class SoundHolder;

// What the scene does when a box breaks: the break's sound when it is on screen, and the
// player's box count.
class RBBoxExt : public engine::Behaviour {
public:
    // --- scene values
    SoundHolder* _sounds = nullptr;
    // The royal-battle mode that keeps the player's box count.
    BattleRoyalOffMode* _mode = nullptr;

    void TryPlayDestroyLootBoxSound(RBBox* box);
    void TryCountDestroyedByPlayer(RBBox* box);
};

}  // namespace Tolvern
