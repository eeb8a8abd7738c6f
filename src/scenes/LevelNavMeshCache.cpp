#include "scenes/LevelNavMeshCache.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/navigation/NavMesh.h"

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

void RegisterLevelStatics() {
    engine::GameState::AddReset(&LevelNavMeshCache::Clear);
}

}  // namespace Tolvern::Scenes
