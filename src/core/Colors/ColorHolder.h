#pragma once
// The team palette (a data asset, data/core/ColorHolder.json) and the per-match permutation
// of its colour slots. Enabling a palette makes it the active one.
//
// Mask encoding for the paint shaders: slot k (0-based) paints PaintMask = (20 * (k + 1) / 255,
// 0, 0, 1) into a surface's mask texture, so red 20/255 is slot 0 and 240/255 slot 11. A shader
// recovers the slot as round(red * 255 / 20) - 1; no slot uses red 0, and neighbouring slots lie
// 20/255 apart, so 8-bit storage keeps them distinct.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Colors/TeamColors.h"
#include "core/Team.h"

namespace Tolvern {

class ColorHolder {
public:
    static constexpr int MaxTeams = 12;

    // Reads a palette; a missing file or bad JSON logs an error and gives a palette of MaxTeams
    // default slots and one default water pair. The asset is enabled and kept for the run.
    static ColorHolder* Load(const std::string& path);
    // data/core/ColorHolder.json, loaded when the game starts (Game::Start).
    static ColorHolder* LoadDefault();
    // Puts the loaded asset and the active one back to none at the engine's reset.
    static void Register();
    static std::string DefaultPath();
    // Throws std::exception (a JSON or colour-text error) on a malformed document.
    static std::unique_ptr<ColorHolder> FromJson(const nlohmann::ordered_json& json);

    void OnEnable() { _self = this; }
    static ColorHolder* Active() { return _self; }

    // The permutation of the next match: slots 0 .. teamsOnMap - 1 in uniformly random order,
    // one Random::Range draw per team.
    static void RanndomizeColors(int teamsOnMap);
    // The colour slot of a team this match; a team outside the permutation is logged by name and
    // keeps its own slot.
    static Team GetRandomizedTeam(Team team);
    // The slot's colours; getOrigin skips the permutation. A slot outside the palette throws
    // IndexOutOfRangeException; no active palette throws NullReferenceException.
    static const Tolvern::TeamColors& RandomizedTeam(Team team, bool getOrigin = false);
    static const Tolvern::TeamColors& RandomizedTeam(int team, bool getOrigin = false) {
        return RandomizedTeam(static_cast<Team>(team), getOrigin);
    }

    static engine::Color DeathPaintColor() { return Self()._deathPaintColor; }
    static engine::Color SelectOutlineColor() { return Self()._selectOutlineColor; }
    static engine::Color SecondOutlineColor() { return Self()._secondOutlineColor; }
    static engine::Color DeafultOutlineColor() { return Self()._defaultOutlineColor; }
    // (deep, high) of the first water colour / of a uniformly drawn one (one draw).
    static std::pair<engine::Color, engine::Color> DefaultWaterColor();
    static std::pair<engine::Color, engine::Color> RandWaterColor();
    static const std::vector<Tolvern::TeamColors>& TeamColors() { return Self()._teamColors; }

private:
    friend class ColorHolderAccess;
    static ColorHolder& Self();

    engine::Color _defaultOutlineColor = engine::Color::black;
    engine::Color _selectOutlineColor = engine::Color::white;
    engine::Color _secondOutlineColor = engine::Color::white;
    engine::Color _playerHealthBarColor = engine::Color::green;
    engine::Color _teamMateHealthBarColor = engine::Color::blue;
    engine::Color _enemyHealthBarColor = engine::Color::red;
    std::vector<WaterColor> _waterColors;
    engine::Color _deathPaintColor = engine::Color::gray;
    std::vector<Tolvern::TeamColors> _teamColors;

    static inline ColorHolder* _self = nullptr;
    static inline ColorHolder* _default = nullptr;
    static inline std::optional<std::vector<Team>> _teamRand;
};

}  // namespace Tolvern
