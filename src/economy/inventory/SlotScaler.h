#pragma once
// A slot grid's resizer: relays the grid in column mode, then its own layout group.
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tolvern {

class CustomGridLayoutGroup;
class CustomLayoutGroup;

// Relays a slot grid in column mode, then its own layout group.
class SlotScaler : public engine::Behaviour {
public:
    engine::Transform* _slot = nullptr;
    int _constraintCount = 0;  // editor values, not read
    float _top = 0, _bottom = 0, _cellSizeY = 0, _cellSpacingY = 0;
    CustomGridLayoutGroup* _slotCustomGridLayoutGroup = nullptr;
    CustomLayoutGroup* _customGridLayoutGroup = nullptr;
    bool _isActivate = false;

    bool IsEmptySlot() const;
    void Resize() {}
    void GridGroupRefresh();

protected:
    void Awake() override;
};

}  // namespace Tolvern
