#pragma once
// The royal battle's own objects in its level scene, from the document's royalBattle section.
namespace engine {
class GameObject;
}

namespace Tolvern {
class RoyalBattleLevel;
}

namespace Tolvern::Scenes {

struct LevelDocument;

inline constexpr const char* kRoyalBattleLevel = "RoyalBattle_01";

// The level components on the root with the token container and the poison zone, and the boxes.
void BuildRoyalBattleParts(const LevelDocument& document, engine::GameObject* root, RoyalBattleLevel* level);

}  // namespace Tolvern::Scenes
