#pragma once
// The scene's target chance tables of team brawl and royal battle (editor data of the main
// scene's MainTargetChance): a hundred draws each, only kinds the providers support.
namespace Tolvern {
class MainTargetChance;
}

namespace Tolvern::Scenes {

// Team brawl: 60 places, 25 towers, 15 turrets. Royal battle: 60 places, 15 enemies, 25 boxes.
void SetTargetChances(MainTargetChance& chances);

}  // namespace Tolvern::Scenes
