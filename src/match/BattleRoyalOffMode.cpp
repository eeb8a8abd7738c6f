#include "match/BattleRoyalOffMode.h"

#include "match/RoyalBattleLevelComponents.h"

namespace Tolvern {

RbTokenContainer* BattleRoyalOffMode::TokenContainer() const {
    return _levelComponents ? _levelComponents->RbTokenContainer() : nullptr;
}

PoisonController* BattleRoyalOffMode::Poison() const {
    return _levelComponents ? _levelComponents->PoisonController() : nullptr;
}

}  // namespace Tolvern
