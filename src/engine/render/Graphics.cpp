/*
 * Replays command buffers as mesh draws on one software device shared by the whole process.
 * ExecuteCommandBuffer walks the commands in order, keeps the current target in a local and passes
 * each complete draw to DrawMeshNow, which turns away what cannot be rasterised before it calls
 * gpu::DrawMesh. Both open a DrawTimer, and the device's depth counter keeps the inner one from
 * adding its time again. The statistics stay in the device and add up until ResetStats.
 */
#include "engine/render/Graphics.h"

#include <chrono>
#include <string>

#include "engine/log/Debug.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gpu/Device.h"
#include "engine/render/gpu/MeshDraw.h"

namespace engine {

bool Graphics::forceFullPass = false;

namespace gpu {

// Built at the first call, so its users do not depend on the order in which static objects are
// initialised.
Device& Gpu() {
    static Device d;
    return d;
}

}  // namespace gpu

using gpu::Device;
using gpu::Gpu;

std::uint64_t Graphics::texelsVisited() {
    return Gpu().raster.texelsVisited;
}
double Graphics::drawSeconds() {
    return Gpu().drawSeconds;
}
// Leaves drawDepth alone: it counts the timers still open and must fall back to 0 with them.
void Graphics::ResetStats() {
    Gpu().raster.ResetCounter();
    Gpu().drawSeconds = 0;
}

namespace {
// Times the outermost draw only.
struct DrawTimer {
    Device& d = Gpu();
    std::chrono::steady_clock::time_point start;
    DrawTimer() {
        // A command buffer takes the depth from 0 to 1 and starts the clock; the DrawMeshNow
        // inside it goes from 1 to 2 and leaves its own start unset.
        if (d.drawDepth++ == 0) start = std::chrono::steady_clock::now();
    }
    // Being a destructor, it also runs on early returns, which keeps the depth balanced.
    ~DrawTimer() {
        if (--d.drawDepth == 0) d.drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};
}  // namespace

void Graphics::DrawMeshNow(RenderTexture& target, const Mesh& mesh, int submesh,
                           const Matrix4x4& objectToWorld, const Material& material,
                           const MaterialPropertyBlock* block) {
    DrawTimer timer;
    Shader* shader = material.shader();
    if (shader == nullptr) return;
    if (submesh < 0 || submesh >= mesh.subMeshCount()) {
        Debug::LogWarning("DrawRenderer: sub-mesh " + std::to_string(submesh) + " does not exist on mesh '" +
                          mesh.name + "'");
        return;
    }
    if (mesh.GetTopology(submesh) != MeshTopology::Triangles) return;
    // Comes after the checks, so a rejected draw does not create the target's storage.
    target.EnsureCreated();
    if (target.width() == 0 || target.height() == 0) return;
    gpu::DrawMesh(target, mesh, submesh, objectToWorld, material, block, *shader);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    DrawTimer timer;
    // Starts empty on each run: a buffer has to set its target before its draws, as none carries
    // over from an earlier run.
    RenderTexture* targetTex = nullptr;
    for (const CommandBuffer::Command& cmd : buffer.commands()) {
        switch (cmd.kind) {
            case CommandBuffer::Kind::SetRenderTarget:
                targetTex = cmd.target;
                break;
            case CommandBuffer::Kind::ClearRenderTarget:
                // Without a target a clear is passed over silently, while a draw logs an error.
                if (targetTex && cmd.clearColor) targetTex->Clear(cmd.color);
                break;
            case CommandBuffer::Kind::DrawRenderer: {
                // FirstSkip marks the cause in the buffer itself, and Clear keeps the mark, so a
                // buffer refilled every frame does not flood the log. The checks run in order, so
                // a draw that lacks several things reports only the first.
                auto skip = [&](CommandBuffer::Skip cause, const char* why) {
                    if (buffer.FirstSkip(cause))
                        Debug::LogError("Command buffer \"" + buffer.name + "\": draw skipped, " + why);
                };
                if (!targetTex) {
                    skip(CommandBuffer::Skip::NoTarget, "no render target is set");
                    break;
                }
                if (!cmd.renderer) {
                    skip(CommandBuffer::Skip::NoRenderer, "it has no renderer");
                    break;
                }
                if (!cmd.material) {
                    skip(CommandBuffer::Skip::NoMaterial, "it has no material");
                    break;
                }
                const Mesh* mesh = cmd.renderer->meshForDrawing();
                if (!mesh) {
                    skip(CommandBuffer::Skip::NoMesh, "its renderer has no mesh");
                    break;
                }
                // The matrix and the property block are read now, not when the draw was recorded.
                // The buffer holds plain pointers, so the renderer, material and target must live
                // until it has run.
                DrawMeshNow(*targetTex, *mesh, cmd.submesh, cmd.renderer->localToWorldMatrix(), *cmd.material,
                            cmd.renderer->propertyBlockForDrawing());
                break;
            }
        }
    }
}

}  // namespace engine
