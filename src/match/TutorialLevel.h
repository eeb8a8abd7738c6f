#pragma once
// The tutorial level's anchor: the one place that names its stage machine.
#include "core/MonoSingleton.h"

namespace Tolvern {

class TutorialController;

class TutorialLevel : public MonoSingleton<TutorialLevel> {
public:
    // --- scene values
    TutorialController* _controller = nullptr;

    TutorialController* Controller() const { return _controller; }
};

}  // namespace Tolvern
