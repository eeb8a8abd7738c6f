#pragma once
// Pictures of a match's paint that a person can read: each paintable's mask in the teams' own
// colours (coverage as opacity over a neutral floor), and one top-down picture of the whole
// level with every platform's paint.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "match/GameMode.h"

namespace Tolvern::App {

// A team as its paint is stored in a mask (`code`) and as it is shown (`colour`).
struct TeamInk {
    std::array<std::uint8_t, 3> code;
    std::array<std::uint8_t, 3> colour;
};

// One line of a picture's legend: a team's colour, its name and its share of the territory.
struct LegendEntry {
    std::array<std::uint8_t, 3> colour;
    std::string text;  // "Team1 45.2%": letters of "Team", digits, '.', '%' and blanks
};

inline constexpr std::array<std::uint8_t, 3> kFloorColour = {150, 150, 145};

// RGBA rows (any order, `width` x `height`) of a mask in, opaque RGBA rows out: a texel with no
// coverage shows the floor; a painted one the colour of the team whose code it holds, blended
// over the floor by its coverage. Where two teams' paint meet, the stored codes blend and may
// pass through a third team's code: a texel takes the team of the nearest solid paint (an exact
// code, every painted neighbour the same team and the codes around it level) within four texels,
// the nearer code deciding a tie, so an edge shows one of the two teams that meet there. Only
// the given teams are ever shown: a code of any other team counts as a blend.
std::vector<std::uint8_t> ColourMask(int width, int height, const std::uint8_t* rgba, const std::vector<TeamInk>& teams);

// RGBA rows of a picture with its legend added below it: one swatch and text an entry, on a
// light band; `height` becomes the new height.
std::vector<std::uint8_t> WithLegend(int width, int& height, const std::vector<std::uint8_t>& rgba,
                                     const std::vector<LegendEntry>& legend);

// The teams a picture shows, out of every team of the match (`all`, Team1 first) into `shown`,
// and the legend's entries for them: with `shares` (the territory count's, as the result line
// prints them) only the teams whose share prints above 0.0 %, named with it ("Team1 45.2%");
// without, every team, by name alone.
std::vector<LegendEntry> PictureTeams(const std::vector<TeamInk>& all, const std::vector<float>* shares,
                                      std::vector<TeamInk>& shown);

// The match's teams as their paint is stored: the team modes store each colour slot's mask code,
// royal battle the paint colour itself.
std::vector<TeamInk> MatchInks(GameMode mode, int teamCount);

// Writes, into `folder` (made if needed), each paintable's coloured picture (NAME.png), with
// `rawMasks` also its raw mask (NAME.mask.png), and the top-down picture of the level
// (<level>.png) with its legend. With `shares` (the territory count's, one a team, as the result
// line gives them) only the teams with paint in it are shown; without, every team of the level.
// Returns how many paintables were written; failures are logged.
int WritePictures(const std::filesystem::path& folder, GameMode mode, bool rawMasks,
                  const std::vector<float>* shares = nullptr);

}  // namespace Tolvern::App
