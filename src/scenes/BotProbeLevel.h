#pragma once
// The probe level of the bots, for tests and benchmarks: a 100 × 100 floor at y = 0 (a mesh
// collider of 50 × 50 quads, 5,000 triangles), a wall along x = 0 that splits it into a west
// and an east half joined only by an under-swim link at z = 20, and in the east half a
// plateau 3 high at (30, 3, -25) whose only way down is a one-way jump-down link to (30, 0, -14).
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class NavMeshData;
class OffMeshLink;
}  // namespace engine

namespace Tolvern::Scenes {

struct BotProbeLevel {
    engine::OffMeshLink* underSwim = nullptr;
    engine::OffMeshLink* jumpDown = nullptr;
    std::shared_ptr<engine::NavMeshData> mesh;  // null when the build failed
    int meshHandle = 0;

    static constexpr float kPlateauTop = 3;
    static engine::Vector3 PlateauCentre() { return {30, 3, -25}; }
};

// Makes the level's objects in the active scene, builds the mesh from them and adds it.
BotProbeLevel BuildBotProbeLevel();

}  // namespace Tolvern::Scenes
