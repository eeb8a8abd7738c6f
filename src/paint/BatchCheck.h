#pragma once
// What a paint batch needs before it touches a surface's textures: a renderer with a mesh, and
// both textures of the pair it draws in ping-pong. Checked before the swap, so a batch that
// cannot be drawn is dropped with the shown texture left as it was (a swap without a draw
// would show the texture of two batches ago). Each cause is logged once per batcher.
#include <string>

#include "engine/log/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Tolvern {
namespace Paint {

class BatchCheck {
public:
    bool Ready(const char* batch, const engine::Renderer* renderer, const engine::RenderTexture* first,
               const engine::RenderTexture* second) {
        if (!renderer) return Drop(kNoRenderer, batch, "the surface has no renderer");
        if (!renderer->meshForDrawing()) return Drop(kNoMesh, batch, "the surface's renderer has no mesh");
        if (!first || !second)
            return Drop(kNoTexture, batch, "the surface's textures are not made (or released)");
        return true;
    }

private:
    enum Cause { kNoRenderer, kNoMesh, kNoTexture, kCauses };
    bool Drop(Cause cause, const char* batch, const char* why) {
        if (!logged_[cause]) {
            logged_[cause] = true;
            engine::Debug::LogError(std::string(batch) + ": batch dropped, " + why);
        }
        return false;
    }
    bool logged_[kCauses] = {};
};

}  // namespace Paint
}  // namespace Tolvern
