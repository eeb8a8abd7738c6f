// The level reader on arbitrary text (a level document in the data folder). It never throws: a
// document is refused with the first breach named, or read whole; what it reads keeps every
// bound the level builder relies on (team indexes, counts, texture sizes, positive sizes, finite
// numbers), since the builder indexes and allocates by them without checking again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenes/LevelDocument.h"

namespace {

using Tolvern::Scenes::LevelDocument;

void Finite(const engine::Vector3& v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) std::abort();
}

void TeamBelow(Tolvern::Team team, int count) {
    int t = static_cast<int>(team);
    if (t < 0 || t >= count) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Tolvern::Scenes::LevelDocumentResult result = Tolvern::Scenes::ParseLevelDocument(text);
    if (!result.document) {
        if (result.error.empty()) std::abort();
        return 0;
    }
    if (!result.error.empty()) std::abort();
    const LevelDocument& d = *result.document;
    if (d.teamCount < 1 || d.teamCount > 12 || d.charactersPerTeam < 1 || d.levelDuration <= 0 ||
        d.levelNumber < 0 || d.borderColors.empty())
        std::abort();
    for (const auto& p : d.platforms) {
        Finite(p.position);
        if (!(p.sizeX > 0) || !(p.sizeZ > 0) || !std::isfinite(p.sizeX) || !std::isfinite(p.sizeZ) ||
            p.textureSize < 8 || p.textureSize > 2048)
            std::abort();
    }
    for (const auto& s : d.spawnPoints) {
        TeamBelow(s.team, d.teamCount);
        Finite(s.pose.position);
    }
    for (const auto& t : d.towerPoints) Finite(t.pose.position);
    if (!d.towerPoints.empty() && !d.tower) std::abort();
    for (const auto& t : d.teleportPoints)
        if (!(t.radius >= 0)) std::abort();
    for (const auto& m : d.movePoints)
        if (!(m.radius > 0)) std::abort();
    if (d.paintByPos) {
        if (d.paintByPos->spots.empty()) std::abort();
        bool found = false;
        for (const auto& p : d.platforms) found = found || p.name == d.paintByPos->platform;
        if (!found) std::abort();
    }
    if (d.royalBattle) {
        const auto& r = *d.royalBattle;
        if (r.charactersCount < 1 || !(r.zoneMinRadius > 0) || !(r.zoneMaxRadius >= r.zoneMinRadius) ||
            !(r.zoneDuration > 0) || r.tokenPreFill < 0 || !(r.boxHealth > 0))
            std::abort();
    }
    return 0;
}
