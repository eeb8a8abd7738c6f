#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Tolvern {
class TavrJoystick;
}

namespace Tolvern::Weapon {

class IWeaponInputHandler;

// Hands the fight joystick's drags to the player's gun(s).
class WeaponInputSystem : public engine::Behaviour {
public:
    TavrJoystick* _fightJoystick = nullptr;  // template

    // Appends unless already listed. The list is one for the whole application.
    static void AddHandler(IWeaponInputHandler* handler);
    static void RemoveHandler(IWeaponInputHandler* handler);
    static const std::vector<IWeaponInputHandler*>& Handlers() { return _currentInputHandlers(); }

    // Bound by the scene to the fight joystick's drag events; every handler in list order.
    void OnStartDrag();
    void OnStopDrag();

private:
    static std::vector<IWeaponInputHandler*>& _currentInputHandlers();
};

}  // namespace Tolvern::Weapon
