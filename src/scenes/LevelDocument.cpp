/*
 * Turns the JSON text of a level into a filled LevelDocument, or into a single error message.
 * ParseLevelDocument reads the text into a JSON tree and hands the root to Parse, which copies it
 * section by section into the result through small readers for numbers, vectors, teams and boxes.
 * The readers receive the address of the value they read, such as "platforms[2].size", so that a
 * message can name the spot. The first check that fails throws a Breach, which drops the
 * half-built document and is caught in ParseLevelDocument. Sections are read in a fixed order,
 * because later checks use values stored by earlier ones.
 */
#include "scenes/LevelDocument.h"

#include <algorithm>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace Tolvern::Scenes {

namespace {

using nlohmann::json;

// A type of its own lets ParseLevelDocument tell a failed check, whose text is fit to show as it
// is, from an exception raised by the JSON library or the standard library.
struct Breach : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets a function with a return value end in a call to it, as ParseTeam does,
// and lets code after a failed check rely on the checked condition.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Breach(where + ": " + what);
}

// Refuses members outside `known`, so a misspelt key is an error and not a silent default.
void OnlyMembers(const json& j, const std::string& where, std::initializer_list<const char*> known) {
    // This must come before the loop: asking an iterator for its key is an error in the JSON
    // library unless the value is an object. Callers also lean on it as their own proof that the
    // value is an object.
    if (!j.is_object()) Fail(where, "must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        // The key is a std::string, so this compares the text and not the pointers.
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) Fail(where, "unknown member \"" + it.key() + "\"");
    }
}

// Returns a reference into the parsed tree, so the result is good only as long as the root lives.
// A key that is present with a null value is found here; the reader that takes the value then
// refuses it for its kind.
const json& Member(const json& j, const std::string& where, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

// Whole numbers are accepted too, so 3 in the document reads as 3.0. Since infinities and NaN are
// refused here, callers can test ranges with plain comparisons.
float Number(const json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "must be a number");
    // Taken as a double first so the size can be tested before narrowing: 1e39 is finite as a
    // double but above the largest float, about 3.4e38, and is refused.
    double v = j.get<double>();
    if (!std::isfinite(v)) Fail(where, "must be finite");
    // Read as a float: a number beyond its range would become infinite there.
    if (std::fabs(v) > std::numeric_limits<float>::max()) Fail(where, "out of range");
    return static_cast<float>(v);
}

int Int(const json& j, const std::string& where) {
    // The test looks at how the number was written: 3 passes, while 3.0 is stored by the JSON
    // library as a floating-point value and is refused.
    if (!j.is_number_integer()) Fail(where, "must be a whole number");
    long long v = j.get<long long>();
    if (v < -1000000 || v > 1000000) Fail(where, "out of range");
    return static_cast<int>(v);
}

// The length must match exactly, neither shorter nor longer, so callers may index the result up to
// count - 1 without a check. A bad entry is reported with its index, for example
// "tutorial.hints.move[1]".
std::vector<float> Numbers(const json& j, const std::string& where, size_t count) {
    if (!j.is_array() || j.size() != count) Fail(where, "must be an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) out.push_back(Number(j[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

engine::Vector3 Vec3(const json& j, const std::string& where) {
    auto v = Numbers(j, where, 3);
    return {v[0], v[1], v[2]};
}

// An absent optional array reads as `empty`.
const json& Array(const json& j, const std::string& where, const char* key, bool required, const json& empty) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        // The caller's own array is handed back by reference, so it has to outlive the result.
        // Loops over an absent section then simply run zero times.
        return empty;
    }
    // A key that is present must hold an array even when it is optional; null does not count as
    // absent.
    if (!it->is_array()) Fail(where + "." + key, "must be an array");
    return *it;
}

// Finds the team by comparing the text with ToString of the values 0 to 11, so the accepted
// spelling is whatever ToString gives. It needs teamCount to have been read and checked already.
Team ParseTeam(const json& j, const std::string& where, int teamCount, bool neutralAllowed) {
    if (!j.is_string()) Fail(where, "must be a team name");
    const std::string s = j.get<std::string>();
    // Settled before the loop, so the level's team count does not apply to Neutral.
    if (neutralAllowed && s == "Neutral") return Team::Neutral;
    for (int t = 0; t < 12; ++t)
        if (s == ToString(static_cast<Team>(t))) {
            // The index counts from zero: with teamCount 4 the indexes 0 to 3 pass, and a name
            // that matches index 4 is refused. It gets its own message, so a real team that this
            // level lacks is not reported as a misspelling.
            if (t >= teamCount) Fail(where, "team " + s + " is not one of the level's " + std::to_string(teamCount));
            return static_cast<Team>(t);
        }
    Fail(where, "unknown team \"" + s + "\"");
}

// Looks only at its own two keys and does not refuse others, because spawn, tower and turret
// points carry more members beside the pose. Callers run OnlyMembers with their full list first.
LevelDocument::Pose ParsePose(const json& j, const std::string& where) {
    return {Vec3(Member(j, where, "position"), where + ".position"), Number(Member(j, where, "yaw"), where + ".yaw")};
}

float NotNegative(const json& j, const std::string& where) {
    const float v = Number(j, where);
    if (v < 0) Fail(where, "must not be negative");
    return v;
}

float Positive(const json& j, const std::string& where) {
    const float v = Number(j, where);
    // Zero is refused as well, which is the difference from NotNegative.
    if (!(v > 0)) Fail(where, "must be positive");
    return v;
}

LevelDocument::Box3 ParseBox(const json& j, const std::string& where) {
    OnlyMembers(j, where, {"position", "size"});
    LevelDocument::Box3 b{Vec3(Member(j, where, "position"), where + ".position"),
                          Vec3(Member(j, where, "size"), where + ".size")};
    // All three sides must be above zero, so a flat box such as [4, 0, 4] fails.
    if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0)) Fail(where + ".size", "must be positive");
    return b;
}

// The members are all required once the section is present, so the defaults in the struct do not
// fill gaps in a document.
LevelDocument::RoyalBattle ParseRoyalBattle(const json& j) {
    const std::string w = "royalBattle";
    OnlyMembers(j, w, {"charactersCount", "zone", "tokens", "boxes"});
    LevelDocument::RoyalBattle out;
    out.charactersCount = Int(Member(j, w, "charactersCount"), w + ".charactersCount");
    if (out.charactersCount < 1) Fail(w + ".charactersCount", "must be at least 1");

    const json& zone = Member(j, w, "zone");
    const std::string z = w + ".zone";
    OnlyMembers(zone, z, {"centre", "minRadius", "maxRadius", "duration"});
    out.zoneCentre = Vec3(Member(zone, z, "centre"), z + ".centre");
    out.zoneMinRadius = Positive(Member(zone, z, "minRadius"), z + ".minRadius");
    out.zoneMaxRadius = Positive(Member(zone, z, "maxRadius"), z + ".maxRadius");
    // Compared only after both radii are known to be positive. Equal values pass: 20 and 20
    // describe a zone that has the same radius at both ends.
    if (out.zoneMaxRadius < out.zoneMinRadius) Fail(z + ".maxRadius", "must not be below minRadius");
    out.zoneDuration = Positive(Member(zone, z, "duration"), z + ".duration");

    const json& tokens = Member(j, w, "tokens");
    OnlyMembers(tokens, w + ".tokens", {"preFill"});
    out.tokenPreFill = Int(Member(tokens, w + ".tokens", "preFill"), w + ".tokens.preFill");
    if (out.tokenPreFill < 0) Fail(w + ".tokens.preFill", "must not be negative");

    const json& boxes = Member(j, w, "boxes");
    const std::string b = w + ".boxes";
    OnlyMembers(boxes, b, {"health", "dropRadius", "dropHeight", "points"});
    out.boxHealth = Positive(Member(boxes, b, "health"), b + ".health");
    out.boxDropRadius = NotNegative(Member(boxes, b, "dropRadius"), b + ".dropRadius");
    out.boxDropHeight = NotNegative(Member(boxes, b, "dropHeight"), b + ".dropHeight");
    const json& points = Member(boxes, b, "points");
    // The list itself is required but may be empty, which leaves the level with no boxes.
    if (!points.is_array()) Fail(b + ".points", "must be an array");
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string p = b + ".points[" + std::to_string(i) + "]";
        OnlyMembers(points[i], p, {"position", "yaw"});
        out.boxes.push_back(ParsePose(points[i], p));
    }
    return out;
}

// Reads the parts of the scripted course; leaving out any wall, bridge or hint member fails the
// load.
LevelDocument::Tutorial ParseTutorial(const json& j) {
    const std::string w = "tutorial";
    OnlyMembers(j, w, {"swimWall", "bridge", "bridgeBlock", "hints"});
    LevelDocument::Tutorial out;
    const json& wall = Member(j, w, "swimWall");
    const std::string s = w + ".swimWall";
    // The wall is read by hand and not through ParseBox, since ParseBox would refuse yaw,
    // directionOffset and pushForce as unknown members. The size rule is repeated below for the
    // same reason.
    OnlyMembers(wall, s, {"position", "size", "yaw", "directionOffset", "pushForce"});
    out.swimWall.position = Vec3(Member(wall, s, "position"), s + ".position");
    out.swimWall.size = Vec3(Member(wall, s, "size"), s + ".size");
    if (!(out.swimWall.size.x > 0 && out.swimWall.size.y > 0 && out.swimWall.size.z > 0))
        Fail(s + ".size", "must be positive");
    out.swimWallYaw = Number(Member(wall, s, "yaw"), s + ".yaw");
    out.directionOffset = Number(Member(wall, s, "directionOffset"), s + ".directionOffset");
    out.pushForce = NotNegative(Member(wall, s, "pushForce"), s + ".pushForce");
    out.bridge = ParseBox(Member(j, w, "bridge"), w + ".bridge");
    out.bridgeBlock = ParseBox(Member(j, w, "bridgeBlock"), w + ".bridgeBlock");
    const json& hints = Member(j, w, "hints");
    const std::string h = w + ".hints";
    OnlyMembers(hints, h, {"move", "fight", "swim", "fillTurret", "fillTower"});
    out.moveHint = Vec3(Member(hints, h, "move"), h + ".move");
    out.fightHint = Vec3(Member(hints, h, "fight"), h + ".fight");
    out.swimHint = Vec3(Member(hints, h, "swim"), h + ".swim");
    out.fillTurretHint = Vec3(Member(hints, h, "fillTurret"), h + ".fillTurret");
    out.fillTowerHint = Vec3(Member(hints, h, "fillTower"), h + ".fillTower");
    return out;
}

// The order of the sections matters: teamCount is needed by the points that name a team, the tower
// points by the tower section, and the platforms by paintByPos. Keep it when adding a section, and
// add the new key to the list in OnlyMembers, or documents that use it will be refused.
LevelDocument Parse(const json& root) {
    LevelDocument d;
    const std::string r = "level";
    // A named local and not a temporary, because Array returns a reference to it that the loops
    // below keep using.
    const json empty = json::array();
    OnlyMembers(root, r,
                {"schema", "name", "levelNumber", "teamCount", "charactersPerTeam", "levelDuration", "borderColors",
                 "shadowTiling", "presentPoints", "platforms", "spawnPoints", "towerPoints", "turretPoints",
                 "teleportPoints", "movePoints", "tower", "turret", "paintByPos", "royalBattle",
                  "tutorial"});
    // The member list was checked before this, so a document with an unknown key is reported for
    // that key first, whatever its schema number.
    const int schema = Int(Member(root, r, "schema"), "schema");
    if (schema < 1 || schema > LevelDocument::kSchema)
        Fail("schema", "version " + std::to_string(schema) + " is not supported (expected 1 to " +
                           std::to_string(LevelDocument::kSchema) + ")");
    // An older document may not use the newer sections even though they could be read; it has to
    // state schema 2 to have them.
    if (schema < 2)
        for (const char* section : {"turret", "paintByPos", "royalBattle", "tutorial"})
            if (root.contains(section)) Fail(section, "needs schema 2");
    const json& name = Member(root, r, "name");
    if (!name.is_string() || name.get<std::string>().empty()) Fail("name", "must be a non-empty text");
    d.name = name.get<std::string>();
    d.levelNumber = Int(Member(root, r, "levelNumber"), "levelNumber");
    if (d.levelNumber < 0) Fail("levelNumber", "must not be negative");
    d.teamCount = Int(Member(root, r, "teamCount"), "teamCount");
    // The upper bound matches the twelve values ParseTeam walks through; raising one means raising
    // the other.
    if (d.teamCount < 1 || d.teamCount > 12) Fail("teamCount", "must be 1 to 12");
    d.charactersPerTeam = Int(Member(root, r, "charactersPerTeam"), "charactersPerTeam");
    if (d.charactersPerTeam < 1) Fail("charactersPerTeam", "must be at least 1");
    d.levelDuration = Int(Member(root, r, "levelDuration"), "levelDuration");
    if (d.levelDuration <= 0) Fail("levelDuration", "must be positive");

    const json& colors = Array(root, r, "borderColors", true, empty);
    if (colors.empty()) Fail("borderColors", "a level needs at least one border colour");
    for (size_t i = 0; i < colors.size(); ++i) {
        const std::string w = "borderColors[" + std::to_string(i) + "]";
        // Alpha has to be written out too: three components fail the length check.
        auto c = Numbers(colors[i], w, 4);
        for (float v : c)
            if (v < 0 || v > 1) Fail(w, "colour components must be 0 to 1");
        d.borderColors.emplace_back(c[0], c[1], c[2], c[3]);
    }
    // The contains test is needed, not just a shortcut: on a const JSON value, operator[] must not
    // be used with a missing key. The other optional members below are guarded in the same way.
    if (root.contains("shadowTiling")) {
        auto t = Numbers(root["shadowTiling"], "shadowTiling", 4);
        d.shadowTiling = {t[0], t[1], t[2], t[3]};
    }
    const json& present = Array(root, r, "presentPoints", false, empty);
    for (size_t i = 0; i < present.size(); ++i) {
        const std::string w = "presentPoints[" + std::to_string(i) + "]";
        OnlyMembers(present[i], w, {"position", "euler", "moveDuration"});
        d.presentPoints.push_back(
            {Vec3(Member(present[i], w, "position"), w + ".position"), Vec3(Member(present[i], w, "euler"), w + ".euler"),
             present[i].contains("moveDuration") ? Number(present[i]["moveDuration"], w + ".moveDuration") : 0.0f});
        // Checked after the entry has been added, which does no harm: the throw discards the whole
        // document with it.
        if (d.presentPoints.back().moveDuration < 0) Fail(w + ".moveDuration", "must not be negative");
    }
    const json& platforms = Array(root, r, "platforms", true, empty);
    for (size_t i = 0; i < platforms.size(); ++i) {
        const std::string w = "platforms[" + std::to_string(i) + "]";
        const json& p = platforms[i];
        OnlyMembers(p, w, {"name", "position", "size", "textureSize"});
        LevelDocument::Platform out;
        const json& n = Member(p, w, "name");
        if (!n.is_string() || n.get<std::string>().empty()) Fail(w + ".name", "must be a non-empty text");
        out.name = n.get<std::string>();
        out.position = Vec3(Member(p, w, "position"), w + ".position");
        auto size = Numbers(Member(p, w, "size"), w + ".size", 2);
        // The pair runs along x and then z, so [12, 30] is a floor 12 wide in x and 30 long in z.
        // Both must be above zero.
        if (size[0] <= 0 || size[1] <= 0) Fail(w + ".size", "must be positive");
        out.sizeX = size[0];
        out.sizeZ = size[1];
        out.textureSize = Int(Member(p, w, "textureSize"), w + ".textureSize");
        if (out.textureSize < 8 || out.textureSize > 2048) Fail(w + ".textureSize", "must be 8 to 2048");
        d.platforms.push_back(std::move(out));
    }

    const json& spawns = Array(root, r, "spawnPoints", true, empty);
    // Remembers the teams seen so far, to refuse a second spawn point for one of them.
    std::set<Team> spawnTeams;
    bool randomised = false;
    for (size_t i = 0; i < spawns.size(); ++i) {
        const std::string w = "spawnPoints[" + std::to_string(i) + "]";
        const json& p = spawns[i];
        OnlyMembers(p, w, {"team", "position", "yaw", "randomizePosition"});
        LevelDocument::SpawnPoint out;
        out.team = ParseTeam(Member(p, w, "team"), w + ".team", d.teamCount, false);
        out.pose = ParsePose(p, w);
        // Left out, the flag keeps its default of true, so a point that does not mention it counts
        // as randomised in the check after the loop.
        if (p.contains("randomizePosition")) {
            if (!p["randomizePosition"].is_boolean()) Fail(w + ".randomizePosition", "must be true or false");
            out.randomizePosition = p["randomizePosition"].get<bool>();
        }
        // insert reports false in second when the team was already in the set.
        if (!spawnTeams.insert(out.team).second) Fail(w, "a second spawn point of " + ToString(out.team));
        randomised = randomised || out.randomizePosition;
        d.spawnPoints.push_back(out);
    }
    // The spawn offsets of randomised points have five entries.
    if (randomised && d.charactersPerTeam > 5)
        Fail("charactersPerTeam", "at most 5 where spawn positions are randomised, not " +
                                      std::to_string(d.charactersPerTeam));

    const json& towers = Array(root, r, "towerPoints", false, empty);
    // Only collects which teams have a tower, for the teleport check further down. Unlike spawn
    // points, several towers of one team are accepted.
    std::set<Team> towerTeams;
    for (size_t i = 0; i < towers.size(); ++i) {
        const std::string w = "towerPoints[" + std::to_string(i) + "]";
        OnlyMembers(towers[i], w, {"team", "position", "yaw"});
        LevelDocument::TowerPoint out;
        out.team = ParseTeam(Member(towers[i], w, "team"), w + ".team", d.teamCount, false);
        out.pose = ParsePose(towers[i], w);
        towerTeams.insert(out.team);
        d.towerPoints.push_back(out);
    }
    const json& turrets = Array(root, r, "turretPoints", false, empty);
    for (size_t i = 0; i < turrets.size(); ++i) {
        const std::string w = "turretPoints[" + std::to_string(i) + "]";
        const json& p = turrets[i];
        OnlyMembers(p, w, {"team", "position", "yaw", "activateDistance", "detectDot"});
        LevelDocument::TurretPoint out;
        // Turrets are the only points that may be Neutral. The team still has to be written: the
        // struct's Neutral default does not stand in for a missing member.
        out.team = ParseTeam(Member(p, w, "team"), w + ".team", d.teamCount, true);
        out.pose = ParsePose(p, w);
        // When absent, the struct's values of 20 and -1 stay in place.
        if (p.contains("activateDistance")) out.activateDistance = Number(p["activateDistance"], w + ".activateDistance");
        if (p.contains("detectDot")) out.detectDot = Number(p["detectDot"], w + ".detectDot");
        d.turretPoints.push_back(out);
    }
    const json& teleports = Array(root, r, "teleportPoints", false, empty);
    std::set<Team> teleportTeams;
    for (size_t i = 0; i < teleports.size(); ++i) {
        const std::string w = "teleportPoints[" + std::to_string(i) + "]";
        const json& p = teleports[i];
        OnlyMembers(p, w, {"team", "position", "radius"});
        LevelDocument::TeleportPoint out;
        out.team = ParseTeam(Member(p, w, "team"), w + ".team", d.teamCount, false);
        out.position = Vec3(Member(p, w, "position"), w + ".position");
        out.radius = Number(Member(p, w, "radius"), w + ".radius");
        // Zero is allowed here, while a move point's radius must be above zero.
        if (out.radius < 0) Fail(w + ".radius", "must not be negative");
        teleportTeams.insert(out.team);
        d.teleportPoints.push_back(out);
    }
    // Runs after both lists are read, as the two sets have to be complete. It works one way only:
    // a team may have a teleport area without a tower.
    for (Team t : towerTeams)
        if (!teleportTeams.count(t)) Fail("teleportPoints", ToString(t) + " has a tower but no teleport area");
    const json& moves = Array(root, r, "movePoints", false, empty);
    for (size_t i = 0; i < moves.size(); ++i) {
        const std::string w = "movePoints[" + std::to_string(i) + "]";
        OnlyMembers(moves[i], w, {"position", "radius"});
        LevelDocument::MovePoint out;
        out.position = Vec3(Member(moves[i], w, "position"), w + ".position");
        out.radius = Number(Member(moves[i], w, "radius"), w + ".radius");
        if (out.radius <= 0) Fail(w + ".radius", "must be positive");
        d.movePoints.push_back(out);
    }
    // The section is needed only when tower points exist. Without them it may be left out, and
    // d.tower then stays empty; code that reads it must test for that.
    if (root.contains("tower")) {
        const json& t = root["tower"];
        OnlyMembers(t, "tower", {"health", "hitDelay"});
        LevelDocument::Tower out;
        out.health = Number(Member(t, "tower", "health"), "tower.health");
        out.hitDelay = Number(Member(t, "tower", "hitDelay"), "tower.hitDelay");
        if (!(out.health > 0)) Fail("tower.health", "must be positive");
        if (out.hitDelay < 0) Fail("tower.hitDelay", "must not be negative");
        d.tower = out;
    } else if (!d.towerPoints.empty()) {
        Fail("tower", "a level with tower points needs its tower values");
    }
    // Without this section the defaults in the Turret struct apply as a set. Once it is present,
    // all five members are required, so a document cannot override just one of them.
    if (root.contains("turret")) {
        const json& t = root["turret"];
        OnlyMembers(t, "turret", {"tankMaxHealth", "detectRate", "shotPeriod", "barrelMoveTime", "headRiseTime"});
        auto positive = [&](const char* key) {
            const float v = Number(Member(t, "turret", key), std::string("turret.") + key);
            if (!(v > 0)) Fail(std::string("turret.") + key, "must be positive");
            return v;
        };
        auto notNegative = [&](const char* key) {
            const float v = Number(Member(t, "turret", key), std::string("turret.") + key);
            if (v < 0) Fail(std::string("turret.") + key, "must not be negative");
            return v;
        };
        d.turret.tankMaxHealth = positive("tankMaxHealth");
        d.turret.detectRate = positive("detectRate");
        d.turret.shotPeriod = positive("shotPeriod");
        d.turret.barrelMoveTime = notNegative("barrelMoveTime");
        d.turret.headRiseTime = notNegative("headRiseTime");
    }
    if (root.contains("paintByPos")) {
        const json& p = root["paintByPos"];
        OnlyMembers(p, "paintByPos", {"platform", "spots"});
        LevelDocument::PaintByPos out;
        const json& name = Member(p, "paintByPos", "platform");
        if (!name.is_string()) Fail("paintByPos.platform", "must be a platform's name");
        out.platform = name.get<std::string>();
        // Relies on d.platforms being filled already. The name must match exactly, including case.
        bool known = false;
        for (const auto& platform : d.platforms) known = known || platform.name == out.platform;
        if (!known) Fail("paintByPos.platform", "no platform is named \"" + out.platform + "\"");
        const json& spots = Array(p, "paintByPos", "spots", true, empty);
        if (spots.empty()) Fail("paintByPos.spots", "needs at least one spot");
        for (size_t i = 0; i < spots.size(); ++i)
            out.spots.push_back(Vec3(spots[i], "paintByPos.spots[" + std::to_string(i) + "]"));
        d.paintByPos = std::move(out);
    }
    if (root.contains("royalBattle")) d.royalBattle = ParseRoyalBattle(root["royalBattle"]);
    if (root.contains("tutorial")) d.tutorial = ParseTutorial(root["tutorial"]);
    // Tested after both sections have been read, so a mistake inside either one is reported before
    // the clash between them.
    if (d.royalBattle && d.tutorial) Fail("tutorial", "a level is either a royal battle or the tutorial");
    return d;
}

}  // namespace

// On success the document is set and the error is empty; on failure it is the other way round.
// Callers can test either one.
LevelDocumentResult ParseLevelDocument(std::string_view text) {
    LevelDocumentResult result;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        // Where the text stops being JSON, as a line number a person can look up.
        // A number too large for a double is refused with no position: say so instead.
        size_t line = 1;
        std::string why;
        // The discarded value does not say where reading stopped, so the text is parsed a second
        // time with exceptions on, just to get the position. This costs time only for text that
        // has already failed.
        try {
            const json again = json::parse(text.begin(), text.end());
            (void)again;
        } catch (const json::parse_error& e) {
            const size_t upTo = std::min(text.size(), e.byte > 0 ? e.byte - 1 : 0);
            line += static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
        } catch (const json::out_of_range&) {
            // A filled reason replaces the line number in the message, as no position is known in
            // this case.
            why = " (a number too large)";
        } catch (const std::exception&) {
            why = " (unreadable)";
        }
        result.error = why.empty() ? "not a JSON document at line " + std::to_string(line) : "not a JSON document" + why;
        return result;
    }
    try {
        // The assignment happens only if Parse returns, so a document that failed a check is never
        // handed out in part.
        result.document = Parse(root);
    } catch (const Breach& e) {
        // Breach derives from std::exception, so its handler has to stand first; in the other
        // order the general one would take it and the address in the message would be lost.
        result.error = e.what();
    } catch (const std::exception&) {
        // Catches what the checks did not turn into a Breach, such as an exception from the JSON
        // library, and keeps the promise not to throw these to the caller.
        result.error = "the level document has a value of the wrong kind or size";
    }
    return result;
}

}  // namespace Tolvern::Scenes
