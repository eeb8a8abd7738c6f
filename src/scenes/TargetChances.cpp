/*
 * Overwrites both tables of the given component; weights pair with kinds by position and total 100
 * in each table.
 */
#include "scenes/TargetChances.h"

#include "characters/TargetProvider.h"

namespace Tolvern::Scenes {

void SetTargetChances(MainTargetChance& c) {
    c.TBChance = {{TargetType::RandomP, TargetType::Tower, TargetType::Turret}, {60, 25, 15}};
    c.BRChance = {{TargetType::RandomP, TargetType::Enemy, TargetType::RBLootBox}, {60, 15, 25}};
}

}  // namespace Tolvern::Scenes
