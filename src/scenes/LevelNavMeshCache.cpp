/*
 * Holds two static maps keyed by level name, each with one entry per level, so a reload with
 * different input replaces the old entry instead of adding a second. Get compares the whole
 * geometry by value, while Memo trusts a hash of the document and finds the platform's slot by
 * index. Both hand out shared pointers, so a mesh or memo a caller still holds outlives Clear.
 */
#include "scenes/LevelNavMeshCache.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/navigation/NavMesh.h"
#include "paint/PlatformZones.h"

namespace Tolvern::Scenes {

namespace {
// Exact, not the vector type's approximate equality: a moved floor must build a new mesh.
bool SameGeometry(const std::vector<engine::Vector3>& a, const std::vector<engine::Vector3>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](engine::Vector3 p, engine::Vector3 q) {
               return p.x == q.x && p.y == q.y && p.z == q.z;
           });
}
}  // namespace

std::shared_ptr<engine::NavMeshData> LevelNavMeshCache::Get(const std::string& levelName,
                                                            const std::vector<engine::Vector3>& vertices,
                                                            const std::vector<int>& triangles) {
    if (triangles.empty()) return nullptr;
    auto it = _entries.find(levelName);
    // An entry whose mesh is null never matches, so the next call tries the build again.
    if (it != _entries.end() && it->second.mesh && it->second.triangles == triangles &&
        SameGeometry(it->second.vertices, vertices))
        return it->second.mesh;
    auto mesh = engine::NavMeshBuilder::Build(vertices, triangles);
    ++_builds;
    _entries[levelName] = Entry{vertices, triangles, mesh};
    return mesh;
}

void LevelNavMeshCache::Clear() {
    _entries.clear();
    _builds = 0;
}

std::shared_ptr<Paint::ZoneSurfaceMemo> LevelSurfaceCache::Memo(const std::string& levelName, size_t documentHash,
                                                               size_t platformIndex) {
    Entry& entry = _entries[levelName];
    if (entry.documentHash != documentHash) entry = Entry{documentHash, {}};
    // Platforms may ask in any order: index 3 on an empty list makes four slots, and only slot 3
    // gets a memo.
    if (entry.memos.size() <= platformIndex) entry.memos.resize(platformIndex + 1);
    if (!entry.memos[platformIndex]) entry.memos[platformIndex] = std::make_shared<Paint::ZoneSurfaceMemo>();
    return entry.memos[platformIndex];
}

void RegisterLevelStatics() {
    engine::GameState::AddReset(&LevelNavMeshCache::Clear);
    engine::GameState::AddReset(&LevelSurfaceCache::Clear);
}

}  // namespace Tolvern::Scenes
