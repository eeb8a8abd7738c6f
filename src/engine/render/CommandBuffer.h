#pragma once
// A recorded list of GPU work, run at once by Graphics::ExecuteCommandBuffer. Clearing keeps the
// storage, so a buffer refilled every frame stops allocating after the first frames.
// A draw that cannot run (no render target set, no renderer, a renderer without a mesh, no
// material) is skipped with an error; each cause is logged once per buffer, not every frame.
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Material;
class Renderer;
class RenderTexture;

class CommandBuffer {
public:
    CommandBuffer() { commands_.reserve(8); }
    std::string name;

    void SetRenderTarget(RenderTexture* target) { Command c{Kind::SetRenderTarget, nullptr};
        c.target = target;
        commands_.push_back(c); }
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
        Command c{Kind::ClearRenderTarget, nullptr};
        c.clearColor = clearColor;
        c.color = backgroundColor;
        commands_.push_back(c);
        (void)clearDepth;
    }
    void DrawRenderer(Renderer* renderer, Material* material, int submeshIndex = 0, int shaderPass = -1) {
        Command c{Kind::DrawRenderer, nullptr};
        c.renderer = renderer;
        c.material = material;
        c.submesh = submeshIndex;
        c.pass = shaderPass;
        commands_.push_back(c);
    }
    void Clear() { commands_.clear(); }
    int sizeInCommands() const { return static_cast<int>(commands_.size()); }

    enum class Kind { SetRenderTarget, ClearRenderTarget, DrawRenderer };
    struct Command {
        Kind kind;
        RenderTexture* target = nullptr;
        bool clearColor = false;
        Color color{0, 0, 0, 0};
        Renderer* renderer = nullptr;
        Material* material = nullptr;
        int submesh = 0;
        int pass = -1;
    };
    const std::vector<Command>& commands() const { return commands_; }

    // Why ExecuteCommandBuffer skipped a draw; each is logged once per buffer (kept by Clear).
    enum class Skip { NoTarget, NoRenderer, NoMesh, NoMaterial };
    // True the first time the cause is met.
    bool FirstSkip(Skip cause) const {
        unsigned bit = 1u << static_cast<unsigned>(cause);
        bool first = (skipsLogged_ & bit) == 0;
        skipsLogged_ |= bit;
        return first;
    }

private:
    std::vector<Command> commands_;
    mutable unsigned skipsLogged_ = 0;
};

}  // namespace engine
