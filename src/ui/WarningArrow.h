#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The screen-edge arrow that points at a threatened tower of the player's team.
class WarningArrow : public engine::Behaviour {
public:
    // Points the arrow at `position` and shows it.
    void EnableWarnimg(engine::Vector3 position) {
        _target = position;
        _isShown = true;
    }
    void DisableWarning() { _isShown = false; }

    bool IsShown() const { return _isShown; }
    engine::Vector3 Target() const { return _target; }

private:
    engine::Vector3 _target;
    bool _isShown = false;
};

}  // namespace Tolvern
