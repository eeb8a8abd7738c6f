/*
 * Detects the edges of a drag by comparing IsMove with one remembered flag, which is updated only
 * after the events have been raised.
 */
#include "weapons/JoystickEvents.h"

#include "characters/TavrJoystick.h"

namespace Tolvern::Weapon {

bool JoystickEvents::_isOldDrag = false;

void JoystickEvents::Update() {
    if (!_fightJoystick) return;
    if (_fightJoystick->IsMove) {
        if (!_isOldDrag) _onStartDrag.Invoke();
        if (_isOldDrag) _onDrag.Invoke();
        _isOldDrag = true;
    } else if (_isOldDrag) {
        _onStopDrag.Invoke();
        _isOldDrag = false;
    }
}

}  // namespace Tolvern::Weapon
