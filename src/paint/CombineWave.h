#pragma once
// The swim-wave batch of one walkable paintable: waves queued during a frame are drawn into its
// wave texture in one pass; for 7 seconds of game time after the last wave an idle pass keeps
// the waves moving while the surface is seen, and one clearing pass runs when it stops being seen.
#include "engine/math/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"
#include "paint/BatchCheck.h"

namespace Tolvern {
namespace Paint {

class PaintableRenderer;

class CombineWave {
public:
    struct DrawWave {
        float Radius = 0.0f;
        engine::Vector3 Position;
        engine::Vector3 PreviousPosition;
    };
    static constexpr int Slots = 40;
    static constexpr float timeToAnimateWaves = 7.0f;

    explicit CombineWave(PaintableRenderer* paintable);
    ~CombineWave();
    CombineWave(const CombineWave&) = delete;
    CombineWave& operator=(const CombineWave&) = delete;

    // At most 39 waves per frame; more are ignored.
    void AddWaveToDraw(engine::Vector3 position, engine::Vector3 previousPosition, float radius);
    void DrawWaves();
    void UpdateWaves();
    void UpdateAs(bool clear);
    void UpdateAsVisible() { UpdateAs(false); }
    void UpdateAsInvisible() { UpdateAs(true); }
    void ExecuteCommandBuffer(engine::Material& material);
    int Count() const { return _countWaves; }

    static engine::CommandBuffer& Command();
    // Makes room in a wave material for what a batch of `count` waves sets in it, and in the
    // updater material for what an update sets, so that the first such batch allocates
    // nothing (set-up).
    static void PrepareMaterial(engine::Material& material, int count);
    static void PrepareUpdaterMaterial(engine::Material& material);

private:
    bool Ready();

    // Weak: a batch whose surface is gone draws nothing (the surface leaves its painter when it
    // goes, so such a batch is only ever seen between the two).
    engine::Handle<PaintableRenderer> _paintable;
    engine::Handle<engine::Renderer> _renderer;
    DrawWave _waves[Slots];
    bool _isVisible = false;
    int _countWaves = 0;
    float lastUpdate = 0.0f;
    BatchCheck _check;
};

}  // namespace Paint
}  // namespace Tolvern
