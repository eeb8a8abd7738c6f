#pragma once
// On the root of a royal-battle level: its token container and its poison zone.
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class Level;
class PoisonController;
class RbTokenContainer;

class RoyalBattleLevelComponents : public engine::Behaviour {
public:
    // --- scene values
    ::Tolvern::Level* _level = nullptr;
    ::Tolvern::RbTokenContainer* _tokenContainer = nullptr;
    ::Tolvern::PoisonController* _poisonController = nullptr;

    ::Tolvern::RbTokenContainer* RbTokenContainer() const { return _tokenContainer; }
    ::Tolvern::PoisonController* PoisonController() const { return _poisonController; }
};

}  // namespace Tolvern
