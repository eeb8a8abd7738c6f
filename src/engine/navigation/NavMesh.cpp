/*
 * Turns collider geometry into a Detour navigation mesh and keeps the registry of meshes in use.
 * CollectGeometry gathers world-space triangles, Build runs them through Recast's voxel, region
 * and polygon stages into a NavMeshData, and AddNavMeshData makes that visible to SamplePosition.
 * Area costs live beside the registry and are pushed to registered meshes when they change. Ground
 * polygons share area 0, while each off-mesh link gets an area id of its own. A failed build logs
 * a message and returns null without touching the registry.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/FindObjects.h"

namespace engine {

namespace {

// Size of the node pool of each mesh's query, which bounds how far one path search can spread.
constexpr int kMaxQueryNodes = 2048;
constexpr unsigned char kWalkableArea = 0;

// One registration. It shares ownership, so data stays alive while registered even if the caller
// lets go of it.
struct Registered {
    int handle;
    std::shared_ptr<NavMeshData> data;
};

struct NavState {
    std::vector<Registered> meshes;
    // Starts at 1 because AddNavMeshData returns 0 for null data.
    int next = 1;
    // Cost multipliers by authored area; area 2 starts at double cost.
    float areaCost[NavMesh::kAuthoredAreas] = {1, 1, 2, 1, 1};
};

NavState& N() {
    static NavState s;  // emptied by the engine reset (NavMesh::RemoveAllNavMeshData)
    return s;
}

// Frees a Recast object on scope exit, so the early returns in Build do not leak. Do not copy one:
// both copies would free the same pointer.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() {
        if (p) Free(p);
    }
};

void AddBox(const PhysicsBody& b, std::vector<Vector3>& v, std::vector<int>& t) {
    const btVector3& h = b.size.halfExtents;
    // Indices are relative to this box, so they are shifted past the vertices already collected.
    int base = static_cast<int>(v.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
        // therefore (+x, -y, +z), and the face table relies on this numbering.
        btVector3 c((i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(), (i & 4) ? h.z() : -h.z());
        btVector3 w = b.pose * c;
        v.emplace_back(w.x(), w.y(), w.z());
    }
    // Faces wound counter-clockwise seen from outside (Recast's up-facing test uses the normal).
    static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : kFaces)
        for (int k : f) t.push_back(base + k);
}

void AddMesh(const PhysicsBody& b, std::vector<Vector3>& v, std::vector<int>& t) {
    int base = static_cast<int>(v.size());
    int n = static_cast<int>(b.size.vertices.size());
    for (const btVector3& p : b.size.vertices) {
        btVector3 w = b.pose * p;
        v.emplace_back(w.x(), w.y(), w.z());
    }
    // The bound skips an incomplete triple at the end of the list.
    for (size_t i = 0; i + 2 < b.size.triangles.size(); i += 3) {
        int a = b.size.triangles[i], c = b.size.triangles[i + 1], d = b.size.triangles[i + 2];
        // Checked against this body's own vertex count before base is added; afterwards a bad
        // index could silently point at another body's vertices.
        if (a < 0 || c < 0 || d < 0 || a >= n || c >= n || d >= n) continue;
        t.push_back(base + a);
        t.push_back(base + c);
        t.push_back(base + d);
    }
}

}  // namespace

// Defined with the agents (NavMeshAgent.cpp).
NavMeshRuntime* MakeNavMeshRuntime(dtNavMesh& mesh, const std::vector<OffMeshLinkDef>& links,
                                   const NavMeshBuildSettings& settings);
void RefreshNavMeshCosts(NavMeshData& data);
// Called with +1 for each registration and -1 for each removal, while the data is still alive.
void NavMeshRegistered(NavMeshData& data, int delta);

// Tears down in reverse order of creation, since the runtime and the query were both set up on the
// mesh. The query or mesh can be null when Build gave up partway.
NavMeshData::~NavMeshData() {
    DestroyNavMeshRuntime(runtime_);
    if (query_) dtFreeNavMeshQuery(query_);
    if (mesh_) dtFreeNavMesh(mesh_);
}

// Appends to both lists without clearing them, so geometry from several calls can be combined
// before Build.
void NavMeshBuilder::CollectGeometry(int layerMask, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
    // Runs before any body's pose or size is read below.
    Collider::SyncAll();
    for (Collider* c : FindObjectsOfType<Collider>()) {
        const PhysicsBody* b = c->body();
        // Skips colliders without a body, triggers, and layers outside the mask.
        if (!b || b->isTrigger || !LayerMask::Contains(layerMask, b->layer)) continue;
        // Only boxes and meshes add triangles; other shapes leave no trace in the navigation mesh.
        if (b->size.kind == ShapeKind::Box) AddBox(*b, vertices, triangles);
        else if (b->size.kind == ShapeKind::Mesh) AddMesh(*b, vertices, triangles);
    }
}

// Checks the input, voxelises it, extracts walkable polygons, adds the links and wraps the result
// in Detour objects. The result is not registered; the caller does that with AddNavMeshData.
std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const std::vector<Vector3>& vertices,
                                                   const std::vector<int>& triangles,
                                                   const NavMeshBuildSettings& s,
                                                   const std::vector<OffMeshLinkDef>& links) {
    // Each link takes one area id after the authored ones, so the supply of ids limits the number
    // of links.
    if (static_cast<int>(links.size()) > NavMesh::kMaxLinks) {
        Debug::LogError("NavMesh build: " + std::to_string(links.size()) + " off-mesh links, at most " +
                        std::to_string(NavMesh::kMaxLinks) + " fit (one navigation area each)");
        return nullptr;
    }
    for (const OffMeshLinkDef& l : links)
        if (l.area < 0 || l.area >= NavMesh::kAuthoredAreas) {
            Debug::LogError("NavMesh build: off-mesh link area " + std::to_string(l.area) + " is not 0..4");
            return nullptr;
        }
    int nv = static_cast<int>(vertices.size());
    // Indices left over after the last full triple are not counted as a triangle.
    int nt = static_cast<int>(triangles.size() / 3);
    if (nv == 0 || nt == 0) {
        Debug::LogWarning("NavMesh build: no walkable geometry");
        return nullptr;
    }
    // Recast reads vertices by these indices without checking them, so a bad one must be stopped
    // here.
    for (int i : triangles)
        if (i < 0 || i >= nv) {
            Debug::LogError("NavMesh build: triangle index out of range");
            return nullptr;
        }
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (Vector3 p : vertices) {
        verts.push_back(p.x);
        verts.push_back(p.y);
        verts.push_back(p.z);
    }
    // False turns off Recast's own logging and timers; failures are reported through Debug
    // instead.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With cells of 0.25, a height of 1.9 becomes 8 cells, a climb of
    // 0.4 becomes 1 and a radius of 0.4 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // A length of 12 world units, converted to cells.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Converts square units to cells: 2 with cells of 0.25 is 2 / 0.0625 = 32. The merge size
    // below is already in cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    // Six is also the most vertices Detour accepts per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
    if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Debug::LogError("NavMesh build: could not make the height field");
        return nullptr;
    }
    // Starts as 0, Recast's unwalkable area; the next call marks only triangles whose slope is
    // within the limit.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, triangles.data(), areas.data(), nt, *hf.p, cfg.walkableClimb)) {
        Debug::LogError("NavMesh build: rasterisation failed");
        return nullptr;
    }
    // This filter can make low obstacles walkable again, so it runs before the two that only take
    // walkability away, at ledges and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    // The steps depend on their order, and || stops at the first failure. Erosion pulls the
    // walkable area back from walls by the agent radius, so a path can treat the agent as a point.
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) || !rcBuildDistanceField(&ctx, *chf.p) ||
        !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Debug::LogError("NavMesh build: regions failed");
        return nullptr;
    }
    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    // Contours trace the regions, polygons are cut from the contours, and the detail mesh adds
    // height from the compact field.
    if (!cset.p || !pmesh.p || !dmesh.p ||
        !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p) ||
        !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p)) {
        Debug::LogError("NavMesh build: polygon mesh failed");
        return nullptr;
    }
    // Triangles were present, but none of their surface survived slope, clearance and erosion, so
    // this is a warning and not an error.
    if (pmesh.p->npolys == 0) {
        Debug::LogWarning("NavMesh build: no walkable geometry");
        return nullptr;
    }
    // Replaces Recast's walkable marker with area 0 and flag bit 0. The flag is required: Detour's
    // filter rejects polygons whose flags share no bit with the include mask.
    for (int i = 0; i < pmesh.p->npolys; ++i) {
        pmesh.p->areas[i] = kWalkableArea;
        pmesh.p->flags[i] = static_cast<unsigned short>(1u << kWalkableArea);
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // These arrays are only pointed to by params, so they must live until dtCreateNavMeshData has
    // run.
    std::vector<float> conVerts, conRad;
    std::vector<unsigned short> conFlags;
    std::vector<unsigned char> conAreas, conDir;
    std::vector<unsigned int> conIds;
    for (size_t i = 0; i < links.size(); ++i) {
        const OffMeshLinkDef& l = links[i];
        // Recast's surface lies up to two cells above the colliders it was built from; Detour
        // drops a link whose start is below the surface by more than the climb.
        for (Vector3 p : {l.start, l.end}) {
            conVerts.push_back(p.x);
            conVerts.push_back(p.y + 2 * cfg.ch);
            conVerts.push_back(p.z);
        }
        conRad.push_back(s.agentRadius);
        // The flag carries the authored area, so area masks work on it, while the area id below is
        // unique to the link. Link 0 with area 2 gets flag 4 and area id 5.
        conFlags.push_back(static_cast<unsigned short>(1u << l.area));
        conAreas.push_back(static_cast<unsigned char>(NavMesh::kAuthoredAreas + i));
        conDir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The id is the link's index in links, which leads from a Detour connection back to its
        // definition.
        conIds.push_back(static_cast<unsigned int>(i));
    }
    if (!links.empty()) {
        params.offMeshConVerts = conVerts.data();
        params.offMeshConRad = conRad.data();
        params.offMeshConFlags = conFlags.data();
        params.offMeshConAreas = conAreas.data();
        params.offMeshConDir = conDir.data();
        params.offMeshConUserID = conIds.data();
        params.offMeshConCount = static_cast<int>(links.size());
    }
    // Detour takes these in world units, unlike the cell counts given to Recast above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding-volume tree speeds up spatial lookups such as the nearest-polygon search.
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        Debug::LogError("NavMesh build: Detour data failed");
        return nullptr;
    }
    std::shared_ptr<NavMeshData> out(new NavMeshData());
    out->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns navData once init succeeds and frees it with itself; on
    // failure it is still ours, hence the dtFree below.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        Debug::LogError("NavMesh build: Detour mesh failed");
        return nullptr;
    }
    out->query_ = dtAllocNavMeshQuery();
    // From here on a failure needs no manual cleanup, because the destructor of out releases the
    // mesh and its data.
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kMaxQueryNodes))) {
        Debug::LogError("NavMesh build: Detour query failed");
        return nullptr;
    }
    out->polygons_ = pmesh.p->npolys;
    Vector3 lo(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]), hi(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
    // Bounds takes centre and size, so the corners are averaged and subtracted.
    out->sourceBounds = Bounds((lo + hi) * 0.5f, hi - lo);
    out->runtime_ = MakeNavMeshRuntime(*out->mesh_, links, s);
    return out;
}

int NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    if (!data) return 0;
    // SetAreaCost reaches only registered meshes, so data built or removed earlier has to catch up
    // with the current costs here.
    RefreshNavMeshCosts(*data);
    NavMeshRegistered(*data, +1);
    // Each call gives a new handle, so the same data can be registered twice and removed one
    // registration at a time.
    int h = N().next++;
    N().meshes.push_back({h, std::move(data)});
    return h;
}

void NavMesh::RemoveNavMeshData(int handle) {
    auto& m = N().meshes;
    // The notice goes out before the erase, which may drop the last reference to the data. An
    // unknown handle changes nothing.
    for (const Registered& r : m)
        if (r.handle == handle) NavMeshRegistered(*r.data, -1);
    m.erase(std::remove_if(m.begin(), m.end(), [&](const Registered& r) { return r.handle == handle; }), m.end());
}

// Restores the default costs but leaves the handle counter running, so a handle from before cannot
// match a later registration.
void NavMesh::RemoveAllNavMeshData() {
    for (const Registered& r : N().meshes) NavMeshRegistered(*r.data, -1);
    N().meshes.clear();
    NavState fresh;
    std::copy(std::begin(fresh.areaCost), std::end(fresh.areaCost), std::begin(N().areaCost));
}

void NavMesh::SetAreaCost(int area, float cost) {
    // Written as !(cost >= 1) so that NaN is refused too. Detour's search estimates the remaining
    // distance on the assumption that no area costs less than 1.
    if (area < 0 || area >= kAuthoredAreas || !(cost >= 1)) {
        Debug::LogError("NavMesh.SetAreaCost: area " + std::to_string(area) + " cost " + std::to_string(cost) +
                        " refused (areas 0..4, cost at least 1)");
        return;
    }
    N().areaCost[area] = cost;
    for (const Registered& r : N().meshes) RefreshNavMeshCosts(*r.data);
}

float NavMesh::GetAreaCost(int area) {
    // Areas outside the authored range report the neutral cost of 1.
    return area >= 0 && area < kAuthoredAreas ? N().areaCost[area] : 1.0f;
}

int NavMesh::MeshCount() { return static_cast<int>(N().meshes.size()); }
// The index must be below MeshCount(). The pointer does not own the data, so it may dangle once
// the mesh is removed.
NavMeshData* NavMesh::MeshAt(int index) { return N().meshes[static_cast<size_t>(index)].data.get(); }

// Returns shared copies, so a caller can go through them while meshes are added or removed.
std::vector<std::shared_ptr<NavMeshData>> NavMesh::Meshes() {
    std::vector<std::shared_ptr<NavMeshData>> out;
    for (const Registered& r : N().meshes) out.push_back(r.data);
    return out;
}

// Finds the closest point over all registered meshes within maxDistance. areaMask has one bit per
// authored area, and hit may be null when only the answer matters.
bool NavMesh::SamplePosition(Vector3 source, NavMeshHit* hit, float maxDistance, int areaMask) {
    NavMeshHit best;
    best.distance = std::numeric_limits<float>::infinity();
    // The negated comparison also catches a NaN distance. This path leaves a default hit, while an
    // ordinary miss reports infinite position and distance.
    if (!(maxDistance >= 0) || !std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.z)) {
        if (hit) *hit = NavMeshHit{};
        return false;
    }
    dtQueryFilter filter;
    // Detour's polygon flags are 16 bits wide; a mask of -1 becomes 0xffff and accepts every flag.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    // An infinite distance is allowed, but the search box needs finite extents.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const float centre[3] = {source.x, source.y, source.z};
    const float extents[3] = {reach, reach, reach};
    for (const Registered& r : N().meshes) {
        dtPolyRef ref = 0;
        float nearest[3];
        // The call can succeed without finding a polygon, in which case ref stays 0.
        if (dtStatusFailed(r.data->query_->findNearestPoly(centre, extents, &filter, &ref, nearest)) || !ref)
            continue;
        Vector3 p(nearest[0], nearest[1], nearest[2]);
        float d = Vector3::Distance(p, source);
        // The search box reaches further at its corners than maxDistance, so the true distance is
        // checked as well. On a tie the mesh registered earlier wins.
        if (d > maxDistance || d >= best.distance) continue;
        best.position = p;
        best.distance = d;
        best.hit = true;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // Ground has area 0, so a hit there reports mask 1; if the lookup fails, mask keeps its
        // earlier value.
        if (dtStatusSucceed(r.data->mesh_->getTileAndPolyByRef(ref, &tile, &poly))) best.mask = 1 << poly->getArea();
    }
    if (!best.hit) {
        best = NavMeshHit{};
        // An infinite position keeps a miss from being mistaken for a real point at the origin.
        best.position = Vector3::positiveInfinity;
        best.distance = std::numeric_limits<float>::infinity();
    }
    if (hit) *hit = best;
    return best.hit;
}

}  // namespace engine
