/*
 * Turns palette JSON into a ColorHolder and answers colour lookups against whichever palette was
 * enabled last. Load parses the file, repairs what is lacking, hands the object to GameState and
 * enables it; the static lookups then go through Self, so a palette must be enabled first.
 * RanndomizeColors stores a permutation that GetRandomizedTeam and RandomizedTeam consult until
 * the next shuffle or reset. Parsing errors travel as exceptions up to Load, which replaces the
 * whole palette with defaults.
 */
#include "core/Colors/ColorHolder.h"

#include <fstream>

#include "engine/collections/List.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/core/GameState.h"
#include "engine/storage/Resources.h"

namespace Tolvern {

namespace {
using Json = nlohmann::ordered_json;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("bad hex digit");
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
engine::Color ParseColor(const Json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length is checked before any character is read, so s[0] and each digit pair below
        // are in range.
        if (s.size() != 7 && s.size() != 9)
            throw std::invalid_argument("colour text must be #RRGGBB[AA]: " + s);
        if (s[0] != '#') throw std::invalid_argument("colour text must start with #: " + s);
        // Alpha starts at 255, so the seven-character form comes out opaque.
        uint8_t c[4] = {0, 0, 0, 255};
        // For "#FF8000" the pairs at 1, 3 and 5 give 255, 128 and 0, and the loop ends at i = 3
        // because 7 < 7 is false. Nine characters allow one more pass, which fills alpha.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
            c[i] = static_cast<uint8_t>(HexDigit(s[1 + 2 * i]) * 16 + HexDigit(s[2 + 2 * i]));
        return engine::Color32(c[0], c[1], c[2], c[3]);
    }
    // Components are taken as they are, without clamping to 0..1; a non-numeric element makes get
    // throw.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
    throw std::invalid_argument("a colour is #RRGGBB[AA] text or an array of 3-4 numbers");
}

// An absent key leaves out untouched, which is how the defaults of the target struct survive a
// partial document. A key that is present but malformed throws.
void ReadColor(const Json& j, const char* key, engine::Color& out) {
    if (j.contains(key)) out = ParseColor(j.at(key));
}

void ReadPour(const Json& j, const char* key, Pour& out) {
    if (!j.contains(key)) return;
    const Json& p = j.at(key);
    ReadColor(p, "Color", out.Color);
    ReadColor(p, "GlowColor", out.GlowColor);
    if (p.contains("GlowPower")) out.GlowPower = p.at("GlowPower").get<float>();
}

TeamColors ReadSlot(const Json& j) {
    TeamColors t;
    if (j.contains("TeamName")) t.TeamName = j.at("TeamName").get<std::string>();
    ReadColor(j, "Gun", t.Gun);
    ReadColor(j, "Paint", t.Paint);
    ReadColor(j, "PaintMask", t.PaintMask);
    ReadColor(j, "Character", t.Character);
    ReadColor(j, "Tower", t.Tower);
    ReadColor(j, "Progress", t.Progress);
    // The group has to be tested first, because at() throws on a missing key and would reject the
    // whole palette.
    if (j.contains("InfoColor")) {
        ReadColor(j.at("InfoColor"), "BarColor", t.InfoColor.BarColor);
        ReadColor(j.at("InfoColor"), "NameColor", t.InfoColor.NameColor);
    }
    ReadPour(j, "Pour", t.Pour);
    ReadPour(j, "PourSplash", t.PourSplash);
    if (j.contains("Liquid")) {
        const Json& l = j.at("Liquid");
        ReadColor(l, "Color", t.Liquid.Color);
        ReadColor(l, "UpColor", t.Liquid.UpColor);
        ReadColor(l, "EdgeColor", t.Liquid.EdgeColor);
    }
    if (j.contains("Prepare")) {
        ReadColor(j.at("Prepare"), "InnerColor", t.Prepare.InnerColor);
        ReadColor(j.at("Prepare"), "OuterColor", t.Prepare.OuterColor);
    }
    return t;
}

}  // namespace

// Parses without repairing: the result may have no water colours and fewer than MaxTeams slots.
// Load does the padding.
std::unique_ptr<ColorHolder> ColorHolder::FromJson(const Json& j) {
    auto h = std::make_unique<ColorHolder>();
    {
        ReadColor(j, "_defaultOutlineColor", h->_defaultOutlineColor);
        ReadColor(j, "_selectOutlineColor", h->_selectOutlineColor);
        ReadColor(j, "_secondOutlineColor", h->_secondOutlineColor);
        ReadColor(j, "_playerHealthBarColor", h->_playerHealthBarColor);
        ReadColor(j, "_teamMateHealthBarColor", h->_teamMateHealthBarColor);
        ReadColor(j, "_enemyHealthBarColor", h->_enemyHealthBarColor);
        ReadColor(j, "_deathPaintColor", h->_deathPaintColor);
        if (j.contains("_waterColors"))
            for (const Json& w : j.at("_waterColors")) {
                WaterColor wc;
                ReadColor(w, "DeapColor", wc.DeapColor);
                ReadColor(w, "HighColor", wc.HighColor);
                h->_waterColors.push_back(wc);
            }
        // The array position becomes the slot index, so reordering the entries in the data changes
        // which team gets which colours.
        if (j.contains("_teamColors"))
            for (const Json& slot : j.at("_teamColors")) h->_teamColors.push_back(ReadSlot(slot));
    }
    return h;
}

std::string ColorHolder::DefaultPath() {
    return engine::Resources::PathOf("core/ColorHolder.json");
}

ColorHolder* ColorHolder::Load(const std::string& path) {
    std::unique_ptr<ColorHolder> holder;
    std::ifstream in(path);
    if (!in) {
        engine::Debug::LogError("ColorHolder: cannot read " + path + ", using the default palette");
    } else {
        // Syntax errors, wrong JSON types and bad colour text all derive from std::exception. A
        // throw leaves holder null, so no half-read palette is kept.
        try {
            holder = FromJson(Json::parse(in));
        } catch (const std::exception& e) {
            engine::Debug::LogError("ColorHolder: bad palette " + path + ": " + e.what() +
                                    ", using the default palette");
        }
    }
    if (!holder) holder = std::make_unique<ColorHolder>();
    // Lookups index by team, so a short palette is padded instead of failing later.
    if (holder->_teamColors.size() < static_cast<size_t>(MaxTeams)) {
        // An empty list is padded without a message; this includes the fallback palette, whose
        // cause was logged above.
        if (!holder->_teamColors.empty())
            engine::Debug::LogError("ColorHolder: " + path +
                                    " has fewer than 12 colour slots; padding with defaults");
        holder->_teamColors.resize(MaxTeams);
    }
    if (holder->_waterColors.empty()) holder->_waterColors.emplace_back();
    // GameState owns the object from here on, and raw is a plain observer.
    ColorHolder* raw = engine::GameState::Own(std::move(holder));
    raw->OnEnable();
    return raw;
}

ColorHolder* ColorHolder::LoadDefault() {
    // The result is cached even when it is the fallback, so an unreadable file is not tried again
    // until a reset clears _default.
    if (!_default) _default = Load(DefaultPath());
    // Another palette may have been enabled since the last call, so the cached one is made active
    // again.
    _default->OnEnable();
    return _default;
}

void ColorHolder::Register() {
    engine::GameState::AddReset([] {
        _self = nullptr;
        _default = nullptr;
        _teamRand.reset();
    });
}

ColorHolder& ColorHolder::Self() {
    if (!_self) throw engine::NullReferenceException();
    return *_self;
}

void ColorHolder::RanndomizeColors(int teamsOnMap) {
    // Must come before the cast to size_t, which would turn a negative count into a huge size.
    if (teamsOnMap < 0) throw engine::OverflowException("Arithmetic operation resulted in an overflow.");
    std::vector<Team> permutation(static_cast<size_t>(teamsOnMap));
    engine::List<int> left;
    for (int i = 0; i < teamsOnMap; ++i) left.Add(i);
    for (int i = 0; i < teamsOnMap; ++i) {
        // Drawing from the slots still left rules out repeats. With four teams, k = 2 gives team 0
        // slot 2 and leaves 0, 1, 3; k = 2 again gives team 1 slot 3. The last team still draws,
        // from a single candidate.
        int k = engine::Random::Range(0, left.Count());
        permutation[static_cast<size_t>(i)] = static_cast<Team>(left[k]);
        left.RemoveAt(k);
    }
    // For zero teams this stores an empty permutation, so every lookup takes the logged fallback.
    _teamRand = std::move(permutation);
}

Team ColorHolder::GetRandomizedTeam(Team team) {
    int index = static_cast<int>(team);
    // Before the first shuffle there is no permutation: every team keeps its slot.
    if (_teamRand && index >= 0 && index < static_cast<int>(_teamRand->size()))
        return (*_teamRand)[static_cast<size_t>(index)];
    engine::Debug::LogError(ToString(team));
    return team;
}

const TeamColors& ColorHolder::RandomizedTeam(Team team, bool getOrigin) {
    ColorHolder& self = Self();
    int slot = static_cast<int>(getOrigin ? team : GetRandomizedTeam(team));
    // A team outside the permutation arrives here with its own number, which may lie beyond the
    // palette.
    if (slot < 0 || slot >= static_cast<int>(self._teamColors.size()))
        throw engine::IndexOutOfRangeException();
    return self._teamColors[static_cast<size_t>(slot)];
}

std::pair<engine::Color, engine::Color> ColorHolder::DefaultWaterColor() {
    ColorHolder& self = Self();
    // Load guarantees one pair, but a palette made by FromJson and enabled directly may have none.
    if (self._waterColors.empty()) throw engine::IndexOutOfRangeException();
    const WaterColor& w = self._waterColors.front();
    return {w.DeapColor, w.HighColor};
}

std::pair<engine::Color, engine::Color> ColorHolder::RandWaterColor() {
    ColorHolder& self = Self();
    int i = engine::Random::Range(0, static_cast<int>(self._waterColors.size()));
    // With an empty list every i fails this test, so the element access below is not reached.
    if (i < 0 || i >= static_cast<int>(self._waterColors.size())) throw engine::IndexOutOfRangeException();
    const WaterColor& w = self._waterColors[static_cast<size_t>(i)];
    return {w.DeapColor, w.HighColor};
}

}  // namespace Tolvern
