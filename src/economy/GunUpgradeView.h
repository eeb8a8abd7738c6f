#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class MultiplyLootSO;

// The menu's weapon-upgrade marks: one mark per gun card, shown while the gun is open and holds
// the cards its next step needs.
class GunUpgradeView : public engine::Behaviour {
public:
    struct Mark {
        MultiplyLootSO* loot = nullptr;
        engine::GameObject* mark = nullptr;
    };
    std::vector<Mark> _marks;

    void Init() { Refresh(); }
    void OnUpgradeEvent() { Refresh(); }
    // Marks shown after the last refresh.
    int ShownCount() const { return _shown; }

private:
    void Refresh();
    int _shown = 0;
};

}  // namespace Tolvern
