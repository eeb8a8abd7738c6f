#pragma once
// Navigation meshes: built by Recast from a level's walkable geometry, queried through Detour.
// Areas: 0 "Walkable", 1 not walkable, 2 jump; a polygon of area a carries flag 1 << a, so an
// area mask is a set of areas and AllAreas (−1) takes every one.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float minRegionArea = 2.0f;  // square units; smaller islands are dropped
};

// One built mesh.
class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    Bounds sourceBounds;
    int polygonCount() const { return polygons_; }

private:
    friend class NavMeshBuilder;
    friend class NavMesh;
    NavMeshData() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int polygons_ = 0;
};

class NavMeshBuilder {
public:
    // Triangles (three indices each) in world space. Null when nothing walkable results; the
    // reason is logged.
    static std::shared_ptr<NavMeshData> Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                              const NavMeshBuildSettings& settings = {});
    // The triangles of every box and mesh collider on `layerMask` that is in the world now.
    static void CollectGeometry(int layerMask, std::vector<Vector3>& vertices, std::vector<int>& triangles);
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    int mask = 0;  // the area flag of the polygon found
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The meshes queries look at; returns a handle for removal.
    static int AddNavMeshData(std::shared_ptr<NavMeshData> data);
    static void RemoveNavMeshData(int handle);
    static void RemoveAllNavMeshData();

    // The nearest mesh point within a sphere of maxDistance around `source` on the masked areas.
    static bool SamplePosition(Vector3 source, NavMeshHit* hit, float maxDistance, int areaMask);
};

}  // namespace engine
