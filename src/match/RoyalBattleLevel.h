#pragma once
// The level of a royal-battle scene: its boxes besides the points, and a plain white border.
#include <vector>

#include "match/Level.h"

namespace Tolvern {

class RBBox;

class RoyalBattleLevel : public Level {
public:
    // --- scene values
    int _charactersCount = 10;

    int CharactersCount() const { return _charactersCount; }
    const std::vector<RBBox*>& RBLootBoxes() const { return _rBLootBoxes; }

    // Always opaque white: the free-for-all paints in colours, not in team masks.
    engine::Color BorderColor() override { return engine::Color(1, 1, 1, 1); }
    // The active boxes under the root, depth first, then the points and paintables.
    void Init() override;

private:
    std::vector<RBBox*> _rBLootBoxes;
};

}  // namespace Tolvern
