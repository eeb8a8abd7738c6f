#pragma once
// Turns the fight joystick's per-frame drag state into start, drag and stop events, which the
// scene binds to the weapon input system. The first dragged frame raises only the start; each
// later dragged frame a drag; the first released frame the stop.
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {
class TavrJoystick;
}

namespace Tolvern::Weapon {

class JoystickEvents : public engine::Behaviour {
public:
    TavrJoystick* _fightJoystick = nullptr;  // template
    engine::SceneEvent<> _onStartDrag;
    engine::SceneEvent<> _onDrag;
    engine::SceneEvent<> _onStopDrag;

    // Whether the joystick was dragged in the previous frame: one value for every instance
    // (there is one fight joystick). An engine reset clears it.
    static bool _isOldDrag;
    static void ResetStatics() { _isOldDrag = false; }

protected:
    void Update() override;
};

}  // namespace Tolvern::Weapon
