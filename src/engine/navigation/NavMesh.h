#pragma once
// Navigation meshes: built by Recast from a level's walkable geometry, queried through Detour.
// Areas: 0 "Walkable", 1 not walkable, 2 jump, 3 under-swim link, 4 jump-down link; a polygon of
// area a carries flag 1 << a, so an area mask is a set of areas and AllAreas (−1) takes every
// one. Off-mesh links are built in from level data (OffMeshLink.h); agents live in
// NavMeshAgent.h.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavMeshRuntime;
void DestroyNavMeshRuntime(NavMeshRuntime* r);

// One off-mesh link as the builder takes it (OffMeshLink components give these).
struct OffMeshLinkDef {
    Vector3 start, end;
    bool biDirectional = true;
    int area = 0;          // authored area, 0..4
    float costOverride = -1;
    bool activated = true;
    const class OffMeshLink* source = nullptr;  // the level component, when there is one
};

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
    friend class NavMeshAgent;
    friend struct NavAgentsImpl;
    friend void RefreshNavMeshCosts(NavMeshData& data);
    friend void NavMeshRegistered(NavMeshData& data, int delta);
    friend void NavMeshLinkChanged(const class OffMeshLink* link);
    NavMeshData() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int polygons_ = 0;
    // Links, per-area costs, the shared query filter and the crowd of this mesh.
    NavMeshRuntime* runtime_ = nullptr;
};

class NavMeshBuilder {
public:
    // Triangles (three indices each) in world space. Null when nothing walkable results; the
    // reason is logged.
    // Off-mesh links get one navigation area id each (5 and up, so that a link's cost can be
    // overridden on its own); more links than free ids refuse the build.
    static std::shared_ptr<NavMeshData> Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                              const NavMeshBuildSettings& settings = {},
                                              const std::vector<OffMeshLinkDef>& links = {});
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
    // Authored areas 0..4; ids from 5 up belong to off-mesh links, one each.
    static constexpr int kAuthoredAreas = 5;
    static constexpr int kMaxLinks = 64 - kAuthoredAreas;

    // Cost per unit of path on an authored area (default 1, jump 2); every later plan sees it.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
    // The meshes added now, oldest first.
    static std::vector<std::shared_ptr<NavMeshData>> Meshes();
    static int MeshCount();
    static NavMeshData* MeshAt(int index);

    // The meshes queries look at; returns a handle for removal.
    static int AddNavMeshData(std::shared_ptr<NavMeshData> data);
    static void RemoveNavMeshData(int handle);
    static void RemoveAllNavMeshData();

    // The nearest mesh point within a sphere of maxDistance around `source` on the masked areas.
    static bool SamplePosition(Vector3 source, NavMeshHit* hit, float maxDistance, int areaMask);
};

}  // namespace engine
