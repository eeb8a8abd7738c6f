#include "match/RoyalBattleLevel.h"

#include "core/CustomExtentions.h"
#include "match/RBBox.h"

namespace Tolvern {

void RoyalBattleLevel::Init() {
    // The base collects once; so do the boxes, or a second call would list them twice.
    if (!_isInitialized) CustomExtentions::FindObjects(transform(), _rBLootBoxes);
    Level::Init();
}

}  // namespace Tolvern
