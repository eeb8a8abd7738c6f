/*
 * Gathers lines for one paintable and renders them together into its mask. AddToDraw copies each
 * line into an array, and DrawAllShapes chooses a material from the line list by their number,
 * swaps the masks, uploads the values and draws each submesh. The checks that can refuse a batch
 * all run before the swap, and each of them empties the batch, so refused lines are lost rather
 * than retried.
 */
#include "paint/GPULinesDrawer2.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "paint/ColorPainter.h"
#include "paint/PaintState.h"
#include "paint/PaintableRenderer.h"

namespace Tolvern {
namespace Paint {

namespace {

struct LineIds {
    int mainTex;
    int start[GPULinesDrawer2::maxLines], end[GPULinesDrawer2::maxLines], radius[GPULinesDrawer2::maxLines],
        color[GPULinesDrawer2::maxLines], useY[GPULinesDrawer2::maxLines],
        hardness[GPULinesDrawer2::maxLines];
};

// Filled once, on the first call; the static then serves every drawer of this class.
const LineIds& Ids() {
    static const LineIds ids = [] {
        using engine::Shader;
        LineIds i{};
        i.mainTex = Shader::PropertyToID("_MainTex");
        // Line i of a batch uses the names numbered i + 1: the eighth line sits in slot 7 and sets
        // _StartPos8, _EndPos8 and so on.
        for (int k = 1; k <= GPULinesDrawer2::maxLines; ++k) {
            std::string n = std::to_string(k);
            i.start[k - 1] = Shader::PropertyToID("_StartPos" + n);
            i.end[k - 1] = Shader::PropertyToID("_EndPos" + n);
            i.radius[k - 1] = Shader::PropertyToID("_Radius" + n);
            i.color[k - 1] = Shader::PropertyToID("_Color" + n);
            i.useY[k - 1] = Shader::PropertyToID("_UseY" + n);
            i.hardness[k - 1] = Shader::PropertyToID("_Hardness" + n);
        }
        return i;
    }();
    return ids;
}

}  // namespace

engine::CommandBuffer& GPULinesDrawer2::Command() { return PaintState::Lines(); }

GPULinesDrawer2::GPULinesDrawer2(PaintableRenderer* paintable)
    : _paintable(paintable), _renderer(paintable ? paintable->GetRenderer() : nullptr) {}

void GPULinesDrawer2::AddToDraw(const IGPUDrawShape& shape) {
    // Keeps the index at 7 or below; further lines are dropped without a message. IsHasSpace says
    // no from 7 lines on, yet this still takes an eighth.
    if (_lineCount >= maxLines) return;
    const auto* line = dynamic_cast<const LineShape*>(&shape);
    if (!line) return;
    // The whole line is copied, so the caller may change or reuse its shape straight after the
    // call.
    _lines[_lineCount++] = *line;
}

void GPULinesDrawer2::DrawAllShapes() {
    if (_lineCount == 0) return;
    // A list shorter than the count is a content fault: drop the batch before touching the
    // masks, so the surface keeps its paint.
    engine::Material* mp = ColorPainter::MaterialFor(ColorPainter::PaintLineMaterials(), _lineCount);
    if (!mp) {
        // Emptied first because the throw leaves the method; otherwise these lines would still be
        // waiting at the next draw.
        _lineCount = 0;
        throw engine::IndexOutOfRangeException();
    }
    if (_paintable->TexturesReleased()) {  // its level has unloaded: nothing to draw on
        _lineCount = 0;
        return;
    }
    if (!_check.Ready("Lines drawer", _renderer, _paintable->GetMaskTexture(1).get(),
                      _paintable->GetMaskTexture(2).get())) {
        _lineCount = 0;
        return;
    }
    engine::Material& m = *mp;
    // From here on the masks have changed places, so texture 1 is the input and texture 2 the
    // target of this pass.
    _paintable->SwapMaskTexture();
    const LineIds& ids = Ids();
    m.SetTexture(ids.mainTex, _paintable->GetMaskTexture(1));
    for (int i = 0; i < _lineCount; ++i) {
        const LineShape& l = _lines[i];
        m.SetVector(ids.start[i],
                    engine::Vector4(l.StartPositions.x, l.StartPositions.y, l.StartPositions.z, 0));
        m.SetVector(ids.end[i], engine::Vector4(l.EndPosition.x, l.EndPosition.y, l.EndPosition.z, 0));
        m.SetFloat(ids.radius[i], l.Radius);
        m.SetColor(ids.color[i], l.Color);
        // UseY goes over as an integer, unlike the float radius and hardness.
        m.SetInt(ids.useY[i], l.UseY);
        m.SetFloat(ids.hardness[i], l.Hardness);
    }
    engine::CommandBuffer& cb = Command();
    cb.SetRenderTarget(_paintable->GetMaskTexture(2).get());
    for (int s = 0; s < _paintable->SubMeshCount(); ++s) cb.DrawRenderer(_renderer, &m, s);
    engine::Graphics::ExecuteCommandBuffer(cb);
    // Emptied after execution, because the next batch records into the buffer that Command()
    // returns and must not replay these draws.
    cb.Clear();
    _lineCount = 0;
}

}  // namespace Paint
}  // namespace Tolvern
