#include "scenes/RoyalBattleLevelParts.h"

#include "engine/scene/GameObject.h"
#include "match/RoyalBattleLevel.h"
#include "match/RoyalBattleLevelComponents.h"
#include "scenes/LevelDocument.h"

namespace Tolvern::Scenes {

void BuildRoyalBattleParts(const LevelDocument& d, engine::GameObject* root, RoyalBattleLevel* level) {
    const LevelDocument::RoyalBattle& rb = *d.royalBattle;
    level->_charactersCount = rb.charactersCount;
    auto* components = root->AddComponent<RoyalBattleLevelComponents>();
    components->_level = level;
}

}  // namespace Tolvern::Scenes
