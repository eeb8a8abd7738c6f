#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// Tells the scene whether the head skin worn now is a liquid head.
class LiquidHeadHandler : public engine::Behaviour {
public:
    engine::SceneEvent<bool> OnChangeIsActiveState;
    // Bound to a model's head-skin event; an id that is no head item raises nothing.
    void HeadSkinChanged(int skinID);
};

}  // namespace Tolvern
