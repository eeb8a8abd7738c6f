#include "economy/GunUpgradeView.h"

#include "economy/MultiplyLootSO.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

void GunUpgradeView::Refresh() {
    _shown = 0;
    for (const Mark& m : _marks) {
        if (!m.mark) continue;
        bool show = m.loot && m.loot->IsOpen() && m.loot->PlayerHaveCards() >= m.loot->_needToOpenItem;
        m.mark->SetActive(show);
        if (show) ++_shown;
    }
}

}  // namespace Tolvern
