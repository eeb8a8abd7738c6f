#pragma once
// The software GPU's entry points: command buffers and single mesh draws into render textures.
//
// Draws are culled to the texels their shapes can change. A shader that declares coverage
// boxes promises that outside them it returns its "_MainTex" texel unchanged; when that source
// and the target are a pair of same-sized textures drawn into each other in turn (a ping-pong),
// the GPU remembers which tiles of the two may differ and visits only those tiles and the
// texels the shapes reach. The result is the same as drawing every texel of the mesh.
//
// For a program with the standard texture-space vertex stage the GPU keeps, with each mesh and
// rebuilt when its version moves on, an index of its triangles (object-space and uv-space grids,
// the texels each sub-mesh covers, the triangles that share texels): such a draw runs the vertex
// stage and the rasteriser only for the triangles its shapes reach and the triangles over the
// same texels, so its cost follows the painted area rather than the mesh's size.
#include <cstdint>

#include "engine/math/Matrix4x4.h"

namespace engine {

class CommandBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;

class Graphics {
public:
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);

    // Rasterises one sub-mesh in its UV space into target with the material's shader.
    static void DrawMeshNow(RenderTexture& target, const Mesh& mesh, int submesh, const Matrix4x4& objectToWorld,
                            const Material& material, const MaterialPropertyBlock* block = nullptr);

    // Ignores coverage and visits every texel of every mesh: the reference for tests and the
    // baseline of benchmarks.
    static bool forceFullPass;
    // Texels the rasteriser looked at since the last reset (the cost of the draws).
    static std::uint64_t texelsVisited();
    // Wall seconds spent in command buffers and direct draws since the last reset (a draw that
    // runs inside another counts once); what the headless app reports as the paint share.
    static double drawSeconds();
    static void ResetStats();
};

}  // namespace engine
