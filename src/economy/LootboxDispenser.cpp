#include "economy/LootboxDispenser.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "match/LevelController.h"

namespace Tolvern {

bool LootboxDispenser::IsCanAddLootbox() const {
    return _levelController && _levelController->IsTutorialDone() && _tutorialIndex > 0;
}

// Filling a slot and saving its time is the slots' business, which is not in this build yet:
// the box is shown, the slot stays as it is.
void LootboxDispenser::AddLootBox(int lootboxIndex) {
    if (_lootBoxScene) _lootBoxScene->SetActive(true);
}

bool LootboxDispenser::TryShowlootboxIcon(int lootboxIndex) {
    engine::Debug::Log("TryShowlootboxIcon");
    if (!IsCanAddLootbox()) return false;
    _onLootboxCanBeAdded.Invoke();
    AddLootBox(lootboxIndex);
    return true;
}

}  // namespace Tolvern
