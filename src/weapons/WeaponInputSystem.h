#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Tolvern {
class TavrJoystick;
}

namespace Tolvern::Weapon {

class IWeaponInputHandler;

// Hands the fight joystick's drags to the player's gun(s). The handler list is one for the
// whole application; an engine reset empties it.
class WeaponInputSystem : public engine::Behaviour {
public:
    TavrJoystick* _fightJoystick = nullptr;  // template

    // Appends unless already listed.
    static void AddHandler(IWeaponInputHandler* handler);
    // Removes it when listed.
    static void RemoveHandler(IWeaponInputHandler* handler);
    static const std::vector<IWeaponInputHandler*>& Handlers() { return _currentInputHandlers; }

    // Bound by the scene to the fight joystick's events; every handler in list order. OnDrag
    // hands over the joystick's Movement.
    void OnStartDrag();
    void OnDrag();
    void OnStopDrag();

    static void ResetStatics();

private:
    template <class Call>
    static void Walk(Call call);

    static std::vector<IWeaponInputHandler*> _currentInputHandlers;
    // The walk goes over a copy, so a handler may switch guns (remove and add handlers) while
    // it is told; the copy's buffer is kept between walks. A handler taken off the list during
    // the walk is not told any more; one added is told from the next event on.
    static std::vector<IWeaponInputHandler*> _walkBuffer;
    static int _walkDepth;
};

}  // namespace Tolvern::Weapon
