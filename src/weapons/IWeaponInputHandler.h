/*
 * Splits one drag into start, move and stop calls; only the move call carries an offset.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace Tolvern::Weapon {

// Receives the fight-joystick drags.
class IWeaponInputHandler {
public:
    virtual ~IWeaponInputHandler() = default;
    virtual void OnStartDrag() = 0;
    virtual void OnDrag(engine::Vector2 offset) = 0;
    virtual void OnStopDrag() = 0;
};

}  // namespace Tolvern::Weapon
