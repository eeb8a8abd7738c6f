#include "economy/LevelFinishBattlePass.h"

#include "saves/Save.h"

namespace Tolvern {

void LevelFinishBattlePass::CupToAdd(int cups) {
    using Saves::Save;
    if (!Save::_BattlePass::SaveBattlePassStruct) Save::_BattlePass::LoadBattlePass();
    const int before = Save::_BattlePass::SaveBattlePassStruct ? Save::_BattlePass::SaveBattlePassStruct->CupCount : 0;
    _shownChange = (cups > 0 ? "+" : "") + std::to_string(cups);
    _shownTotal = before + cups;
    Save::_BattlePass::SaveBatllePassCups(_shownTotal);
}

}  // namespace Tolvern
