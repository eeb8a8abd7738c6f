#pragma once
// Level nav meshes, built once per level from its walkable geometry and handed out again when
// the same level loads with the same geometry; a level whose geometry changed is built anew.
// The engine's reset empties the cache. Meshes are built without off-mesh links: a link names
// its level component, which the next load of the level makes anew, so a cached mesh with links
// would point at a component that is gone.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class NavMeshData;
}

namespace Tolvern::Paint {
struct ZoneSurfaceMemo;
}

namespace Tolvern::Scenes {

class LevelNavMeshCache {
public:
    // The nav mesh of `levelName` for this geometry (triangles index `vertices`); null when
    // there is nothing to walk on.
    static std::shared_ptr<engine::NavMeshData> Get(const std::string& levelName,
                                                    const std::vector<engine::Vector3>& vertices,
                                                    const std::vector<int>& triangles);
    // Meshes built since the last reset.
    static int BuildCount() { return _builds; }
    static void Clear();

private:
    struct Entry {
        std::vector<engine::Vector3> vertices;
        std::vector<int> triangles;
        std::shared_ptr<engine::NavMeshData> mesh;
    };
    static inline std::map<std::string, Entry> _entries;
    static inline int _builds = 0;
};

// The platforms' surface samplings of each level document (see Paint::ZoneSurfaceMemo), one
// memo per platform, kept while the same document is loaded again; a changed document starts
// afresh. A memo only stands in for the rays while the platform's sampling would depend on
// exactly what it did (its bounds, cell size and the colliders under it, bit for bit), so a
// platform moved or built over samples anew. The engine's reset empties it.
class LevelSurfaceCache {
public:
    static std::shared_ptr<Paint::ZoneSurfaceMemo> Memo(const std::string& levelName, size_t documentHash,
                                                        size_t platformIndex);
    static void Clear() { _entries.clear(); }

private:
    struct Entry {
        size_t documentHash = 0;
        std::vector<std::shared_ptr<Paint::ZoneSurfaceMemo>> memos;
    };
    static inline std::map<std::string, Entry> _entries;
};

// Registers the level statics' reset with the engine; once per process.
void RegisterLevelStatics();

}  // namespace Tolvern::Scenes
