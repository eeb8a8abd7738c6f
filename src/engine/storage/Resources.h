#pragma once
// Where the game's read-only data files (palette, flags, bot names, settings, layer table) are
// found at run time. The data folder is, in this order:
//   1. $TOLVERN_DATA when set (even when it does not exist, so errors name it);
//   2. <prefix>/share/tolvern beside an installed binary (<prefix>/bin/<binary>), as
//      `cmake --install` lays it out, and wherever that pair is copied to;
//   3. data/ in the source tree the binary was built from, for builds run in place.
// Everything is looked up at each call: a changed environment takes effect at once.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The data folder chosen by the rules above.
    static std::filesystem::path DataFolder();
    // `relative` below the data folder ("core/BotNames.json"), whether or not it exists.
    static std::string PathOf(std::string_view relative);
    // The whole file; a missing or unreadable file throws FileNotFoundException naming the path
    // tried.
    static std::string ReadAllText(std::string_view relative);
    // Where the running binary lives (empty when the system does not say).
    static std::filesystem::path ExecutableFolder();
};

}  // namespace engine
