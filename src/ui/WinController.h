#pragma once
#include <functional>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class WinField;

// The match result screen.
class WinController : public engine::Behaviour {
public:
    WinField* _winField = nullptr;

    // Raised when the player leaves the screen.
    static inline engine::StaticEvent<> OnExitMatchEndScene;
    // What the next button does after leaving; the main scene sets the return to the menu.
    static inline std::function<void()> OnNextButtonAction;
};

}  // namespace Tolvern
