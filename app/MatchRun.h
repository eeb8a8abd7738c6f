#pragma once
// What the headless game needs to play a whole match from its menu: the modes it can start with
// their bundled scripts, the scripted fight that follows the nearest enemy, the paintables'
// final masks as pictures and the console lines of a result.
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/MatchEndReport.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "match/GameMode.h"

namespace engine {
class GameObject;
}

namespace Tolvern {
class CharactersController;
}

namespace Tolvern::App {

struct ModeChoice {
    const char* flag;    // the --mode value
    GameMode mode;       // for a session: the match it starts with
    const char* script;  // below the game data folder
    // A session plays several matches and the menu between them: its run goes on to the end of
    // its script instead of stopping at the first result.
    bool session = false;
};
// Every mode the app can start, in the order --help lists them.
inline constexpr std::array<ModeChoice, 5> kModes = {{
    {"team-brawl", GameMode::TeamBrawl, "input/team-brawl.txt"},
    {"deathmatch", GameMode::Deathmatch, "input/deathmatch.txt"},
    {"royal-battle", GameMode::RoyalBattle, "input/royal-battle.txt"},
    {"tutorial", GameMode::Tutorial, "input/tutorial.txt"},
    {"first-session", GameMode::Tutorial, "input/first-session.txt", true},
}};
const ModeChoice* ModeByFlag(std::string_view flag);

// "A/B/C" from the scene root down to the object.
std::string ObjectPath(const engine::GameObject* object);
// A file name for an object path that stays inside its folder whatever the names hold: only
// letters, digits, '-', '_' and '.' are kept (others become '_', the path's '/' becomes "__"), a
// leading dot is replaced, long names are cut, and a name already in `taken` gets "-2", "-3" ...
// The result ends in ".png" and is added to `taken`.
std::string MaskFileName(std::string_view objectPath, std::set<std::string>& taken);

// Writes the shown mask of every paintable of the loaded scenes into `folder` (made if needed),
// one PNG each, named from its object path. Returns how many were written; failures are logged.
int WriteMasks(const std::filesystem::path& folder);

// The direction, in joystick terms (the player's stick maps x to world +z and y to world -x),
// from the player to the nearest living character of another team; none without a player or
// an enemy. Caches the roster it reads.
class NearestEnemy {
public:
    std::optional<engine::Vector2> operator()();

private:
    engine::Handle<CharactersController> _roster;
};

// The territory shares, the HUD bar's winner and the deathmatch scores at the moment the match
// end reported.
struct Territory {
    bool counted = false;  // a territory count was there
    std::array<float, 4> shares{};
    std::optional<int> winner;  // team brawl: see TeamBrawlWinner; deathmatch: the team at the target score
    std::vector<int> scores;    // deathmatch: each team's kills, Team1 first, when a score keeper is there
};
Territory ReadTerritory(const MatchEnd& end);

// A team brawl's winner by how it ended: the bar's leader when the timer decided by paint, the
// player's team when it destroyed every other tower; none when the player's own tower fell (the
// match decides no winner then) or the match was left.
std::optional<int> TeamBrawlWinner(std::string_view reason, int barLeader, int playerTeam);

// The console lines of a result.
std::vector<std::string> ResultLines(const MatchEnd& end, const Territory& territory, int cups);
// What the result screen shows, read from it while it is up: the podium in its order with the
// kill counts, the crowned MVP of a win and whether a box was offered; nothing when it is not up.
std::vector<std::string> ResultScreenLines();

}  // namespace Tolvern::App
