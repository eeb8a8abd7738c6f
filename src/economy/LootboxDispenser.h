#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class LevelController;

// Hands out loot boxes after matches and from the developer menu.
class LootboxDispenser : public engine::Behaviour {
public:
    engine::GameObject* _lootBoxScene = nullptr;
    LevelController* _levelController = nullptr;
    // The tutorial's step index; boxes come only after its first step.
    int _tutorialIndex = 0;
    engine::SceneEvent<> _onLootboxCanBeAdded;

    // True when the tutorial is done and past its first step; no side effect.
    bool IsCanAddLootbox() const;
    // Shows the loot-box scene object and puts a box of that kind into the first free slot.
    void AddLootBox(int lootboxIndex);
    // Logs "TryShowlootboxIcon"; when a box may be added, raises _onLootboxCanBeAdded and adds
    // the box. False when no box may be added.
    bool TryShowlootboxIcon(int lootboxIndex);
};

}  // namespace Tolvern
