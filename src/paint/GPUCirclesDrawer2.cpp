/*
 * Gathers circles for one paintable in fixed arrays, then renders them together into that
 * paintable's mask. AddToDraw fills the slots in order. DrawAllShapes picks a material by the
 * number of circles held, swaps the two mask textures, and draws each submesh with texture 1 as
 * input and texture 2 as target. The count is back at zero after a draw and after each early exit,
 * so the next batch starts at slot 0.
 */
#include "paint/GPUCirclesDrawer2.h"

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "paint/CircleShape.h"
#include "paint/ColorPainter.h"
#include "paint/PaintState.h"
#include "paint/PaintableRenderer.h"

namespace Tolvern {
namespace Paint {

namespace {

struct CircleIds {
    int mainTex;
    int position[GPUCirclesDrawer2::maxCircles], radius[GPUCirclesDrawer2::maxCircles],
        color[GPUCirclesDrawer2::maxCircles], hardness[GPUCirclesDrawer2::maxCircles];
};

// The ids are looked up on the first call and kept in a static, so later batches build no property
// name strings.
const CircleIds& Ids() {
    static const CircleIds ids = [] {
        using engine::Shader;
        CircleIds i{};
        i.mainTex = Shader::PropertyToID("_MainTex");
        // Shader names count from 1 but the arrays from 0: k = 1 puts _Position1 in slot 0, and k
        // = 32 puts _Position32 in slot 31.
        for (int k = 1; k <= GPUCirclesDrawer2::maxCircles; ++k) {
            std::string n = std::to_string(k);
            i.position[k - 1] = Shader::PropertyToID("_Position" + n);
            i.radius[k - 1] = Shader::PropertyToID("_Radius" + n);
            i.color[k - 1] = Shader::PropertyToID("_Color" + n);
            i.hardness[k - 1] = Shader::PropertyToID("_Hardness" + n);
        }
        return i;
    }();
    return ids;
}

}  // namespace

engine::CommandBuffer& GPUCirclesDrawer2::Command() { return PaintState::Circles(); }

void GPUCirclesDrawer2::PrepareMaterial(engine::Material& material, int count) {
    const CircleIds& ids = Ids();
    material.ReserveProperty(ids.mainTex);
    // The second bound keeps a count above 32 from running past the id arrays.
    for (int i = 0; i < count && i < maxCircles; ++i) {
        material.ReserveProperty(ids.position[i]);
        material.ReserveProperty(ids.radius[i]);
        material.ReserveProperty(ids.color[i]);
        material.ReserveProperty(ids.hardness[i]);
    }
}

GPUCirclesDrawer2::GPUCirclesDrawer2(PaintableRenderer* paintable)
    : _paintable(paintable), _renderer(paintable ? paintable->GetRenderer() : nullptr) {}

void GPUCirclesDrawer2::AddToDraw(const IGPUDrawShape& shape) {
    // A full batch drops the circle silently. IsHasSpace already turns false at 31 circles, but
    // this still accepts the 32nd.
    if (_circleCount >= maxCircles) return;
    const auto* circle = dynamic_cast<const CircleShape*>(&shape);
    // A shape of another type is ignored and uses no slot.
    if (!circle) return;
    _circlePositions[_circleCount] = circle->Position;
    _circleRadiuses[_circleCount] = circle->Radius;
    _circleColors[_circleCount] = circle->Color;
    _circleHardness[_circleCount] = circle->Hardness;
    ++_circleCount;
}

void GPUCirclesDrawer2::DrawAllShapes() {
    if (_circleCount == 0) return;
    // A list shorter than the count is a content fault: drop the batch before touching the
    // masks, so the surface keeps its paint.
    engine::Material* mp = ColorPainter::MaterialFor(ColorPainter::PaintMaterials(), _circleCount);
    if (!mp) {
        // Reset before the throw, or the next call would fail again on the same batch.
        _circleCount = 0;
        throw engine::IndexOutOfRangeException();
    }
    if (_paintable->TexturesReleased()) {  // its level has unloaded: nothing to draw on
        _circleCount = 0;
        return;
    }
    // Checked before the swap, so a refused batch leaves the masks in their order.
    if (!_check.Ready("Circles drawer", _renderer, _paintable->GetMaskTexture(1).get(),
                      _paintable->GetMaskTexture(2).get())) {
        _circleCount = 0;
        return;
    }
    engine::Material& m = *mp;
    // The swap must precede both GetMaskTexture calls below, since it decides which texture is
    // read through _MainTex and which is drawn into.
    _paintable->SwapMaskTexture();
    const CircleIds& ids = Ids();
    m.SetTexture(ids.mainTex, _paintable->GetMaskTexture(1));
    for (int i = 0; i < _circleCount; ++i) {
        const engine::Vector3& p = _circlePositions[i];
        m.SetVector(ids.position[i], engine::Vector4(p.x, p.y, p.z, 0));
        m.SetFloat(ids.radius[i], _circleRadiuses[i]);
        m.SetColor(ids.color[i], _circleColors[i]);
        m.SetFloat(ids.hardness[i], _circleHardness[i]);
    }
    engine::CommandBuffer& cb = Command();
    cb.SetRenderTarget(_paintable->GetMaskTexture(2).get());
    for (int s = 0; s < _paintable->SubMeshCount(); ++s) cb.DrawRenderer(_renderer, &m, s);
    engine::Graphics::ExecuteCommandBuffer(cb);
    // Command() returns a reference to a buffer that outlives this call, so commands left in it
    // would run again with the next batch.
    cb.Clear();
    _circleCount = 0;
}

}  // namespace Paint
}  // namespace Tolvern
