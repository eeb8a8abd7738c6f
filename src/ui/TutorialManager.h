#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The menu tutorial's coordinator; the menu set-up hands it to the result window.
class TutorialManager : public engine::Behaviour {
public:
    // Starts the menu tutorials that are due (none yet).
    void StartTutorials() {}
};

}  // namespace Tolvern
