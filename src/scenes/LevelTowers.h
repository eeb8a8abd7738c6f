#pragma once
// The tower of a level: its body on the tower layer (what shots hit), the four-layer paint
// written through the body's renderer, the render and flasher values, and the level's health
// and hit delay.
#include <string>

namespace Tolvern::Scenes {

struct LevelTowerValues {
    float health = 1000;
    float hitDelay = 0.4f;
};

// The template name of a level's tower, one per level so each level keeps its own values.
std::string LevelTowerTemplate(const std::string& levelName);
// Registers (or replaces) the tower template of `levelName`.
void RegisterLevelTowerTemplate(const std::string& levelName, const LevelTowerValues& values);

}  // namespace Tolvern::Scenes
