#pragma once
// The tutorial's own objects in its level scene, from the document's tutorial section.
namespace engine {
class GameObject;
}

namespace Tolvern {
class Level;
}

namespace Tolvern::Scenes {

struct LevelDocument;

inline constexpr const char* kTutorialLevel = "Tutorial_01";

// The stage machine with its hints, arrow, bridge and passage, the level anchor and the level's
// start-up; the level's load event starts the tutorial.
void BuildTutorialParts(const LevelDocument& document, engine::GameObject* root, Level* level);

}  // namespace Tolvern::Scenes
