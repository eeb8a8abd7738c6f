#pragma once
// Batches shapes of one kind per paintable renderer. Shapes off screen go straight to the
// renderer's drawer; on-screen ones are grown by pooled animators and redrawn every frame while
// they grow. All storage is made up front, so a warmed-up frame allocates nothing.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "paint/ICPUDrawShape.h"
#include "paint/IShapeDrawer.h"
#include "paint/IShapesPainter.h"

namespace Tolvern {
namespace Paint {

class ShapesPainter2 : public IShapesPainter {
public:
    struct RendererDrawData {
        std::unique_ptr<IShapeDrawer> GpuDrawer;
        std::vector<ICPUDrawShape*> VisibleShapesToDraw;
    };
    using AnimatorFactory = std::function<std::unique_ptr<ICPUDrawShape>()>;
    using DrawerFactory = std::function<std::unique_ptr<IShapeDrawer>(PaintableRenderer*)>;

    static constexpr int PoolSize = 300;
    static constexpr int QueueCapacity = 90;

    ShapesPainter2(AnimatorFactory animators, DrawerFactory drawers);
    ~ShapesPainter2() override;

    void SetCamera(engine::Camera* camera) { _camera = camera; }

    // Fails with a duplicate-key error when the renderer is already registered.
    void AddPaintable(PaintableRenderer* paintable) override;
    void RemovePaintable(PaintableRenderer* paintable) override;
    void CPUDrawVisibleShapes() override;
    void GPUDrawShapes() override;
    void ClearShapes() override;
    void AddShapeToDrawInstant(PaintableRenderer* paintable, const IGPUDrawShape& shape) override;
    void TryAnimateShapeOrInstant(PaintableRenderer* paintable, engine::Vector3 position, const IGPUDrawShape& shape,
                                  float delay, SmoothDrawProperties smoothProps) override;

    int FreeAnimators() const { return static_cast<int>(_cpuAnimatorsPool.size()); }
    int GrowingRenderers() const { return static_cast<int>(_cpuDrawQueue.size()); }

private:
    RendererDrawData& Lookup(PaintableRenderer* paintable);
    void Enqueue(IShapeDrawer* drawer);
    ICPUDrawShape* PopAnimator();

    engine::Handle<engine::Camera> _camera;
    AnimatorFactory _animatorFactory;
    DrawerFactory _factory;
    std::vector<std::unique_ptr<ICPUDrawShape>> _animators;  // owns every animator ever made
    std::vector<ICPUDrawShape*> _cpuAnimatorsPool;            // the free ones, used as a stack
    std::unordered_map<PaintableRenderer*, RendererDrawData> _drawers;
    // FIFO of drawers with shapes this frame: appended in order and emptied whole each frame.
    std::vector<IShapeDrawer*> _gpuDrawQueue;
    std::vector<RendererDrawData*> _cpuDrawQueue;
};

}  // namespace Paint
}  // namespace Tolvern
