#include "paint/CombineWave.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "paint/PaintState.h"
#include "paint/PaintableRenderer.h"
#include "paint/WavePainter.h"

namespace Tolvern {
namespace Paint {

namespace {

struct WaveIds {
    int tex, mask, clear;
    int position[CombineWave::Slots], previousPosition[CombineWave::Slots], radius[CombineWave::Slots];
};

const WaveIds& Ids() {
    static const WaveIds ids = [] {
        using engine::Shader;
        WaveIds i{};
        i.tex = Shader::PropertyToID("_MainTex");
        i.mask = Shader::PropertyToID("_MaskTex");
        i.clear = Shader::PropertyToID("_Clear");
        for (int k = 1; k <= CombineWave::Slots; ++k) {
            std::string n = std::to_string(k);
            i.position[k - 1] = Shader::PropertyToID("_Position" + n);
            i.previousPosition[k - 1] = Shader::PropertyToID("_PreviousPosition" + n);
            i.radius[k - 1] = Shader::PropertyToID("_Radius" + n);
        }
        return i;
    }();
    return ids;
}

}  // namespace

engine::CommandBuffer& CombineWave::Command() { return PaintState::Waves(); }

CombineWave::CombineWave(PaintableRenderer* paintable)
    : _paintable(paintable), _renderer(paintable ? paintable->GetRenderer() : nullptr) {}

void CombineWave::AddWaveToDraw(engine::Vector3 position, engine::Vector3 previousPosition, float radius) {
    if (_countWaves > 38) return;
    lastUpdate = engine::Time::time();
    _waves[_countWaves] = DrawWave{radius, position, previousPosition};
    ++_countWaves;
}

void CombineWave::DrawWaves() {
    const int c = _countWaves;
    const auto& materials = WavePainter::WaveMaterials();
    if (c < 1 || c > static_cast<int>(materials.size()) || !materials[c - 1]) {
        // A wave list shorter than the count is a content fault; the waves are dropped.
        _countWaves = 0;
        if (c >= 1) throw engine::IndexOutOfRangeException();
        return;
    }
    if (!Ready()) {
        _countWaves = 0;
        return;
    }
    _paintable->SwapWavesTexture();
    engine::Material& m = *materials[c - 1];
    const WaveIds& ids = Ids();
    m.SetTexture(ids.tex, _paintable->GetWavesTexture(1));
    m.SetTexture(ids.mask, _paintable->GetMaskTexture(2));
    for (int i = 0; i < c; ++i) {
        const DrawWave& w = _waves[i];
        m.SetFloat(ids.radius[i], w.Radius);
        m.SetVector(ids.position[i], engine::Vector4(w.Position.x, w.Position.y, w.Position.z, 0));
        m.SetVector(ids.previousPosition[i],
                    engine::Vector4(w.PreviousPosition.x, w.PreviousPosition.y, w.PreviousPosition.z, 0));
    }
    ExecuteCommandBuffer(m);
    _countWaves = 0;
}

void CombineWave::UpdateWaves() {
    if (engine::Time::time() - lastUpdate > timeToAnimateWaves) return;
    if (_renderer && _renderer->isVisible()) {
        UpdateAs(false);
        _isVisible = true;
    } else if (_isVisible) {
        _isVisible = false;
        UpdateAs(true);
    }
}

void CombineWave::UpdateAs(bool clear) {
    engine::Material* updater = WavePainter::WaveUpdaterMaterial().get();
    if (!updater) throw engine::NullReferenceException();
    if (!Ready()) return;
    _paintable->SwapWavesTexture();
    const WaveIds& ids = Ids();
    updater->SetTexture(ids.tex, _paintable->GetWavesTexture(1));
    updater->SetFloat(ids.clear, clear ? 1.0f : 0.0f);
    ExecuteCommandBuffer(*updater);
}

bool CombineWave::Ready() {
    return _check.Ready("Wave painter", _renderer, _paintable->GetWavesTexture(1).get(),
                        _paintable->GetWavesTexture(2).get());
}

void CombineWave::ExecuteCommandBuffer(engine::Material& material) {
    engine::CommandBuffer& cb = Command();
    cb.SetRenderTarget(_paintable->GetWavesTexture(2).get());
    cb.DrawRenderer(_renderer, &material, 0);
    engine::Graphics::ExecuteCommandBuffer(cb);
    cb.Clear();
}

}  // namespace Paint
}  // namespace Tolvern
