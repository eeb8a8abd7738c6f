/*
 * Two queues drive the work: one of renderers with growing shapes, one of drawers that hold
 * something to draw. CPUDrawVisibleShapes steps the growing shapes and hands their current state
 * to the drawers, and GPUDrawShapes then empties the drawers' queue, so a frame has to call them
 * in that order for growth to show at once. Animators move as raw pointers between the free pool
 * and the renderers' lists, and whatever drops a list must first give its animators back.
 */
#include "paint/ShapesPainter2.h"

#include <algorithm>

#include "core/Ext.h"
#include "engine/core/Exceptions.h"

namespace Tolvern {
namespace Paint {

ShapesPainter2::ShapesPainter2(AnimatorFactory animators, DrawerFactory drawers)
    : _animatorFactory(std::move(animators)), _factory(std::move(drawers)) {
    _animators.reserve(PoolSize);
    _cpuAnimatorsPool.reserve(PoolSize);
    for (int i = 0; i < PoolSize; ++i) {
        _animators.push_back(_animatorFactory());
        _cpuAnimatorsPool.push_back(_animators.back().get());
    }
    _gpuDrawQueue.reserve(QueueCapacity);
    _cpuDrawQueue.reserve(QueueCapacity);
}

ShapesPainter2::~ShapesPainter2() = default;

void ShapesPainter2::AddPaintable(PaintableRenderer* paintable) {
    if (_drawers.count(paintable)) throw engine::ArgumentException("An item with the same key has already been added.");
    RendererDrawData& data = _drawers[paintable];
    data.GpuDrawer = _factory(paintable);
    data.VisibleShapesToDraw.reserve(32);
}

void ShapesPainter2::RemovePaintable(PaintableRenderer* paintable) {
    auto it = _drawers.find(paintable);
    // An unregistered renderer is ignored here, whereas Lookup throws for one.
    if (it == _drawers.end()) return;
    // The entry owns its drawer: nothing queued may point at it afterwards.
    RendererDrawData* data = &it->second;
    _gpuDrawQueue.erase(std::remove(_gpuDrawQueue.begin(), _gpuDrawQueue.end(), data->GpuDrawer.get()),
                        _gpuDrawQueue.end());
    _cpuDrawQueue.erase(std::remove(_cpuDrawQueue.begin(), _cpuDrawQueue.end(), data), _cpuDrawQueue.end());
    // Shapes still growing are dropped, but their animators must go back before the list is
    // destroyed with its entry.
    for (ICPUDrawShape* a : data->VisibleShapesToDraw) _cpuAnimatorsPool.push_back(a);
    _drawers.erase(it);
}

ShapesPainter2::RendererDrawData& ShapesPainter2::Lookup(PaintableRenderer* paintable) {
    auto it = _drawers.find(paintable);
    if (it == _drawers.end())
        throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
    return it->second;
}

void ShapesPainter2::Enqueue(IShapeDrawer* drawer) {
    // A drawer that already holds shapes is taken to be queued, so this has to run before
    // AddToDraw: afterwards the count would no longer be zero and the drawer would never be
    // queued.
    if (drawer->ShapesToDrawCount() == 0) _gpuDrawQueue.push_back(drawer);
}

ICPUDrawShape* ShapesPainter2::PopAnimator() {
    // More shapes growing at once than the pool holds: the pool grows rather than losing the
    // shape; the extra animators stay in the pool for later frames.
    if (_cpuAnimatorsPool.empty()) {
        // Growing this vector may move the unique_ptrs but not the animators, so raw pointers held
        // elsewhere stay valid. The new one joins the pool only when its shape ends.
        _animators.push_back(_animatorFactory());
        return _animators.back().get();
    }
    ICPUDrawShape* a = _cpuAnimatorsPool.back();
    _cpuAnimatorsPool.pop_back();
    return a;
}

void ShapesPainter2::AddShapeToDrawInstant(PaintableRenderer* paintable, const IGPUDrawShape& shape) {
    IShapeDrawer* drawer = Lookup(paintable).GpuDrawer.get();
    Enqueue(drawer);
    drawer->AddToDraw(shape);
}

void ShapesPainter2::TryAnimateShapeOrInstant(PaintableRenderer* paintable, engine::Vector3 position,
                                              const IGPUDrawShape& shape, float delay,
                                              SmoothDrawProperties smoothProps) {
    // Off screen, the delay and the growth settings are not used.
    if (!Common::Ext::IsPointInViewport(&*_camera, position)) {
        AddShapeToDrawInstant(paintable, shape);
        return;
    }
    // Lookup comes before PopAnimator so that an unknown renderer throws while the animator is
    // still in the pool.
    RendererDrawData& data = Lookup(paintable);
    ICPUDrawShape* animator = PopAnimator();
    animator->Clone(paintable, shape, delay, smoothProps);
    // Testing for an empty list before the push keeps each renderer in the queue once. The stored
    // address stays good because unordered_map does not move its elements when it rehashes.
    if (data.VisibleShapesToDraw.empty()) _cpuDrawQueue.push_back(&data);
    data.VisibleShapesToDraw.push_back(animator);
}

void ShapesPainter2::CPUDrawVisibleShapes() {
    for (std::size_t q = 0; q < _cpuDrawQueue.size();) {
        RendererDrawData& data = *_cpuDrawQueue[q];
        std::vector<ICPUDrawShape*>& list = data.VisibleShapesToDraw;
        for (std::size_t i = 0; i < list.size();) {
            ICPUDrawShape* a = list[i];
            a->Animate();
            IShapeDrawer* drawer = data.GpuDrawer.get();
            // A full drawer makes the shape miss this frame's drawing, but its growth has already
            // moved on.
            if (drawer->IsHasSpace()) {
                Enqueue(drawer);
                drawer->AddToDraw(a->GetGpuShape());
            }
            if (a->DrawTime() >= 1.0f) {
                _cpuAnimatorsPool.push_back(a);
                // The next shape slides into slot i, so i stays put: with A, B, C and B finished
                // at 1, C is then read at 1.
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        if (list.empty())
            _cpuDrawQueue.erase(_cpuDrawQueue.begin() + static_cast<std::ptrdiff_t>(q));
        else
            ++q;
    }
}

void ShapesPainter2::GPUDrawShapes() {
    std::size_t head = 0;
    // Drawers dequeued before a failing one stay dequeued; the rest wait for the next frame.
    struct Drop {
        std::vector<IShapeDrawer*>& q;
        std::size_t& head;
        ~Drop() { q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(head)); }
    } drop{_gpuDrawQueue, head};
    while (head < _gpuDrawQueue.size()) _gpuDrawQueue[head++]->DrawAllShapes();
}

void ShapesPainter2::ClearShapes() {
    for (auto& [paintable, data] : _drawers) {
        for (ICPUDrawShape* a : data.VisibleShapesToDraw) _cpuAnimatorsPool.push_back(a);
        data.GpuDrawer->Dispose();
        data.VisibleShapesToDraw.clear();
    }
    // This also forgets the renderers, which must be added again before they can take shapes.
    _drawers.clear();
    _cpuDrawQueue.clear();
    _gpuDrawQueue.clear();
}

}  // namespace Paint
}  // namespace Tolvern
