#pragma once
// The one builder of level scenes: a level address names data/levels/<address>.json, which is
// read and checked whole before the first object is made. A missing, unreadable or invalid
// document makes no object at all and logs one error naming the address and the reason; the
// scene then loads empty and the level controller treats a scene without a level as a failed
// load.
#include <string>
#include <string_view>

namespace Tolvern {
class Level;
}

namespace Tolvern::Scenes {

struct LevelDocument;

// The four-team team-brawl level.
inline constexpr const char* kTeamBrawlLevel = "TeamBrawl_01";
// The four-team deathmatch arena.
inline constexpr const char* kDeathmatchLevel = "Deathmatch_01";

// Makes the level's objects in the scene being built: the root with its Level, the paintable
// platforms on the platform layer with their grids, every point, the turret and tower spawners
// with the level's own turret and tower templates (turrets fire the game's turret bullets; in a
// game that made none their shot clock runs and costs paint but fires nothing), the level's loader (enabled by the level's
// load event) and the level's nav mesh from the platforms' walkable geometry. Returns the level.
// `documentHash` (of the document's text) lets a level loaded again reuse its platforms' surface
// sampling; 0 samples afresh.
Level* BuildLevel(const LevelDocument& document, size_t documentHash = 0);

// Registers `address` as a scene whose builder reads and builds its document.
void RegisterLevelScene(std::string address);
// Registers every level the game ships.
void RegisterLevelScenes();

}  // namespace Tolvern::Scenes
