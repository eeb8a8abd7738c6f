/*
 * Reads a match's scene objects and turns them into result lines, mask images and a direction
 * towards the nearest enemy. ReadTerritory collects shares, scores and the winner into a plain
 * Territory, which ResultLines later formats without touching the scene; ReadTerritory therefore
 * has to run while the match's objects still exist. WriteMasks gets its file names from ObjectPath
 * and MaskFileName, and ResultScreenLines reads the win screen on its own. NearestEnemy keeps the
 * roster it found for later calls.
 */
#include "app/MatchRun.h"

#include "characters/Character.h"
#include "ui/WinController.h"
#include "ui/WinField.h"
#include "ui/hud/WinCharacters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "characters/ICharacter.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "engine/log/Debug.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/CharactersController.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/TeamScore.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintableObject.h"
#include "paint/PaintableRenderer.h"
#include "ui/UIController.h"

namespace Tolvern::App {

// The match is exact, including case. The result points into kModes, so the caller must not free
// it; an unknown flag gives null.
const ModeChoice* ModeByFlag(std::string_view flag) {
    for (const ModeChoice& m : kModes)
        if (flag == m.flag) return &m;
    return nullptr;
}

// Climbs from the object to its root, then joins the names in reverse, giving for example
// "Level/Walls/Panel". A null object gives an empty string.
std::string ObjectPath(const engine::GameObject* object) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        chain.push_back(t->gameObject());
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

// Makes a file name that is unique among those in `taken` and records it there, so one set must
// serve a whole folder. "Level/Wall 1" becomes "Level__Wall_1.png", and a second object with that
// path gets "Level__Wall_1-2.png". Each byte outside the plain set turns into its own underscore,
// so a multi-byte character gives several.
std::string MaskFileName(std::string_view objectPath, std::set<std::string>& taken) {
    constexpr size_t kLongest = 120;
    std::string base;
    for (char c : objectPath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (c == '/')
            base += "__";
        else
            base += plain ? c : '_';
    }
    // Only the base is limited, so the suffix and extension come on top of the 120. Long paths
    // that become equal when cut are told apart by the numbering below.
    if (base.size() > kLongest) base.resize(kLongest);
    // No hidden files, no "." or ".." and never an empty name.
    if (base.empty() || base.front() == '.') base.insert(base.begin(), '_');
    std::string name = base + ".png";
    for (int n = 2; taken.count(name); ++n) name = base + "-" + std::to_string(n) + ".png";
    taken.insert(name);
    return name;
}

// Returns how many files were written. A surface without a mask or a file that cannot be written
// is logged and skipped, and the rest still go out.
int WriteMasks(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Debug::LogError("Masks: cannot make the folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    std::set<std::string> taken;
    int written = 0;
    for (PaintableObject* paintable : engine::FindObjectsOfType<PaintableObject>(true)) {
        const std::string path = ObjectPath(paintable->gameObject());
        // The name is taken before the mask is checked, so a skipped surface still uses up its
        // name and later numbers do not depend on which masks exist.
        const std::string file = MaskFileName(path, taken);
        Paint::PaintableRenderer* renderer = paintable->PaintableRenderer();
        // The surface shows the second mask: each draw swaps the pair and writes that one.
        engine::RenderTexture* mask = renderer ? renderer->GetMaskTexture(2).get() : nullptr;
        if (!mask || mask->width() <= 0 || mask->height() <= 0) {
            engine::Debug::LogWarning("Masks: " + path + " has no mask to write");
            continue;
        }
        const int w = mask->width(), h = mask->height();
        // Texels are stored bottom row first; PNG wants the top row first. A mask never drawn
        // into has no texels yet: it is clear.
        std::vector<std::uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        const size_t stride = static_cast<size_t>(w) * 4;
        // Output row y is copied from stored row h - 1 - y: with a height of 4, row 0 comes from
        // row 3. Without texels the vector's zeros remain and a clear image is written.
        if (mask->IsCreated()) {
            const std::uint8_t* texels = mask->texels();
            for (int y = 0; y < h; ++y)
                std::copy_n(texels + static_cast<size_t>(h - 1 - y) * stride, stride,
                            rows.data() + static_cast<size_t>(y) * stride);
        }
        const std::filesystem::path out = folder / file;
        size_t painted = 0;
        // Steps one four-byte texel at a time and counts it once if any channel is non-zero,
        // however faint.
        for (size_t i = 0; i < rows.size(); i += 4) painted += (rows[i] | rows[i + 1] | rows[i + 2] | rows[i + 3]) != 0;
        if (engine::Png::WriteFile(out.string(), w, h, rows.data())) {
            ++written;
            std::printf("[mask] %s -> %s (%.1f%% of its texels painted)\n", path.c_str(), out.string().c_str(),
                        100.0 * static_cast<double>(painted) / static_cast<double>(w * h));
        } else {
            engine::Debug::LogError("Masks: cannot write " + out.string());
        }
    }
    return written;
}

// Gives the offset from the player to the closest living, active character of another team, turned
// into a 2D input. It is not normalised, so its length grows with the distance. There is no value
// without an active player, a roster or an enemy.
std::optional<engine::Vector2> NearestEnemy::operator()() {
    Player* player = InputInit::Player.Get();
    if (!player || !player->gameObject()->activeInHierarchy()) return std::nullopt;
    // The scene is searched only while the handle is empty, which spares later calls the look-up.
    if (!_roster) _roster = engine::FindObjectOfType<CharactersController>();
    CharactersController* roster = _roster.Get();
    if (!roster) return std::nullopt;
    const engine::Vector3 from = player->transform()->position();
    const Team own = player->Team();
    // Stays infinite when no enemy qualifies, which the isfinite check below turns into an empty
    // result.
    float best = INFINITY;
    engine::Vector3 to;
    for (const auto& [team, characters] : roster->CurrentCharacters) {
        if (team == own) continue;
        for (ICharacter* c : characters) {
            // The cast gives null for a null entry or a character that is not a component; testing
            // it first keeps the calls after it from using a null pointer.
            auto* component = dynamic_cast<engine::Component*>(c);
            if (!component || !component->gameObject()->activeInHierarchy() || !c->IsAlive()) continue;
            const engine::Vector3 p = component->transform()->position();
            // Squared distances sort the same way as distances and need no square root. Height
            // counts here, though the result drops it.
            const float d = (p - from).sqrMagnitude();
            if (d < best) {
                best = d;
                to = p;
            }
        }
    }
    if (!std::isfinite(best)) return std::nullopt;
    const engine::Vector3 d = to - from;
    // World z becomes the input's x and world x its negated y: an enemy 3 along x and 4 along z
    // gives (4, -3).
    return engine::Vector2(d.z, -d.x);
}

// The paint endings go to the team leading the bar, and destroyed towers to the player's team. Any
// other reason names no winner, which is not the same as team 0.
std::optional<int> TeamBrawlWinner(std::string_view reason, int barLeader, int playerTeam) {
    if (reason == "more_paint" || reason == "less_paint") return barLeader;
    if (reason == "destroy_all_towers") return playerTeam;
    return std::nullopt;
}

Territory ReadTerritory(const MatchEnd& end) {
    const GameMode mode = end.mode;
    Territory t;
    // The territory count knows four teams; royal battle's ten teams paint in their own colours.
    if (auto* count = engine::FindObjectOfType<PaintCalculate>(true); count && mode != GameMode::RoyalBattle) {
        t.counted = true;
        t.shares = count->PercentPaintAmount();
    }
    // The winner by each mode's own rule: team brawl's by how it ended, deathmatch's the team
    // whose score reached the target; royal battle reports a place instead.
    if (mode == GameMode::TeamBrawl) {
        auto* hud = engine::FindObjectOfType<UIController>(true);
        t.winner = TeamBrawlWinner(end.reason, hud ? hud->GetVictoryTeamIndex() : 0,
                                   static_cast<int>(LevelController::CurrentPlayerTeam()));
    }
    // Scores are read only in deathmatch and from an enabled TeamScore, so in other modes the list
    // stays empty.
    if (auto* score = engine::FindObjectOfType<TeamScore>(); score && score->isActiveAndEnabled() &&
                                                              mode == GameMode::Deathmatch) {
        const Level* level = LevelController::CurrentLevel();
        const int teams = level ? level->TeamCount() : 4;
        for (int i = 0; i < teams; ++i) {
            t.scores.push_back(score->Score(static_cast<Team>(i)));
            // The score just added is compared with the target, and only once the game has ended,
            // so a match that stopped earlier names no winner.
            if (score->GameEnded() && t.scores.back() >= score->_maxScoreToWin) t.winner = i;
        }
    }
    return t;
}

// Formats the values it is given, in a fixed order: outcome, territory, winner, scores, place.
// Lines whose data is absent are left out, so the number of lines varies.
std::vector<std::string> ResultLines(const MatchEnd& end, const Territory& territory, int cups) {
    std::vector<std::string> lines;
    lines.push_back(std::string("[result] ") + engine::Enum::ToString(end.mode) + ": " + (end.win ? "win" : "loss") +
                    ", reason " + end.reason);
    if (territory.counted) {
        std::string shares = "[result] territory";
        char buf[64];
        for (size_t i = 0; i < territory.shares.size(); ++i) {
            // Shares are fractions, so 0.355 prints as 35.5%. The comma goes before every entry
            // but the first, and snprintf cuts an overlong name instead of overrunning the buffer.
            std::snprintf(buf, sizeof buf, "%s %s %.1f%%", i ? "," : "", ToString(static_cast<Team>(i)).c_str(),
                          territory.shares[i] * 100.0);
            shares += buf;
        }
        lines.push_back(shares);
    }
    // Tests whether a winner is present, not its value, since team 0 is a valid winner.
    if (territory.winner) lines.push_back("[result] winner " + ToString(static_cast<Team>(*territory.winner)));
    if (end.mode == GameMode::Deathmatch && !territory.scores.empty()) {
        std::string scores = "[result] scores";
        // The position in the list is the team's number, as ReadTerritory adds the scores in team
        // order.
        for (size_t i = 0; i < territory.scores.size(); ++i)
            scores += (i ? ", " : " ") + ToString(static_cast<Team>(i)) + " " + std::to_string(territory.scores[i]);
        lines.push_back(scores);
    }
    if (end.mode == GameMode::RoyalBattle)
        lines.push_back("[result] place " + std::to_string(end.place) + ", cups " + std::to_string(cups) + ", tokens " +
                        std::to_string(end.tokens) + ", boxes " + std::to_string(end.boxes));
    return lines;
}

// Describes the win screen as it is at the time of the call, so it has to be shown then; otherwise
// the list is empty.
std::vector<std::string> ResultScreenLines() {
    auto* screen = engine::FindObjectOfType<WinController>(true);
    if (!screen || !screen->IsShown()) return {};
    std::string podium = std::string("[result] screen: ") + (screen->ShownWin() ? "win" : "loss") + ", podium";
    const std::vector<ICharacter*>& shown = screen->ShownCharacters();
    // Without a current layout the characters are still listed, but the line notes that there is
    // no podium for that many.
    const bool placed = screen->_winCharacters && screen->_winCharacters->CurrentLayout();
    for (size_t i = 0; i < shown.size(); ++i) {
        // An entry that is not a Character prints as "?", so the others keep their places in the
        // list.
        auto* c = dynamic_cast<Character*>(shown[i]);
        podium += (i ? ", " : " ") + (c ? c->PlayerInfo().playerName + " " + std::to_string(c->KillsAmount) : "?");
    }
    if (!placed) podium += " (no podium for " + std::to_string(shown.size()) + ")";
    std::vector<std::string> lines{podium};
    // The first character shown is reported as MVP, and only for a win with a podium layout; the
    // empty check protects shown[0].
    if (placed && screen->ShownWin() && !shown.empty())
        if (auto* mvp = dynamic_cast<Character*>(shown[0])) lines.push_back("[result] screen: MVP " + mvp->PlayerInfo().playerName);
    if (screen->_winField)
        lines.push_back(std::string("[result] screen: box ") + (screen->_winField->BoxOffered() ? "offered" : "not offered") +
                        ", next button " + (screen->_winField->IsNextButtonShown() ? "shown" : "hidden"));
    return lines;
}

}  // namespace Tolvern::App
