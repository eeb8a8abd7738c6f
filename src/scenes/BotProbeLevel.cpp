/*
 * Builds a small physical level and bakes a navigation mesh from it. Colliders and off-mesh links
 * go into the scene first, because the bake gathers its triangles and link definitions from what
 * is there. The returned level carries both links, the mesh and the handle from registering it.
 */
#include "scenes/BotProbeLevel.h"

#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Scenes {

using engine::Vector3;

BotProbeLevel BuildBotProbeLevel() {
    BotProbeLevel level;
    constexpr int kCells = 50;
    constexpr float kSize = 100, kCell = kSize / kCells;
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) v.emplace_back(-kSize / 2 + j * kCell, 0.0f, -kSize / 2 + i * kCell);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            int a = i * (kCells + 1) + j, b = a + kCells + 1;  // b is one row further in z
            // Both triangles wind so that their normals point up: for the first, (b - a) x (a + 1
            // - a) is +y.
            t.insert(t.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    auto* floor = engine::GameObject::Create("Floor");
    floor->AddComponent<engine::MeshCollider>()->SetMesh(std::move(v), std::move(t));

    auto box = [](const char* name, Vector3 centre, Vector3 size) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->AddComponent<engine::BoxCollider>()->size(size);
    };
    // Spans the floor's whole depth, z -50 to 50, so only a link joins the two halves.
    box("Wall", {0, 2.5f, 0}, {1, 5, 100});
    // Covers x 22 to 38 and z -33 to -17, with its top at y 3.
    box("Plateau", {30, 1.5f, -25}, {16, 3, 16});

    auto link = [](const char* name, Vector3 start, Vector3 end, bool both, int area) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(start);
        auto* l = go->AddComponent<engine::OffMeshLink>();
        l->start = start;
        l->end = end;
        l->biDirectional = both;
        l->area = area;
        return l;
    };
    level.underSwim = link("UnderSwimLink", {-2, 0, 20}, {2, 0, 20}, true, 3);
    // Starts on the plateau's top, 1 unit inside its z -17 edge, and lands 3 units beyond it; one
    // way, so it gives no route back up.
    level.jumpDown = link("JumpDownLink", {30, 3, -18}, {30, 0, -14}, false, 4);

    std::vector<Vector3> verts;
    std::vector<int> tris;
    engine::NavMeshBuilder::CollectGeometry(engine::LayerMask::kEverything, verts, tris);
    std::vector<engine::OffMeshLinkDef> links;
    engine::OffMeshLink::Collect(links);
    level.mesh = engine::NavMeshBuilder::Build(verts, tris, {}, links);
    level.meshHandle = engine::NavMesh::AddNavMeshData(level.mesh);
    return level;
}

}  // namespace Tolvern::Scenes
