/*
 * Draws queued waves into a surface's wave texture and keeps them moving afterwards. AddWaveToDraw
 * fills a fixed array, and DrawWaves empties it in one pass with the material made for exactly
 * that many waves. UpdateWaves runs the updater material instead, depending on the time since the
 * last wave and on visibility. Both kinds of pass swap the wave textures first, then read texture
 * 1 and write texture 2, so a pass never reads the texture it is drawing into.
 */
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
    // Built once, on the first call, so later batches look up no property names.
    static const WaveIds ids = [] {
        using engine::Shader;
        WaveIds i{};
        i.tex = Shader::PropertyToID("_MainTex");
        i.mask = Shader::PropertyToID("_MaskTex");
        i.clear = Shader::PropertyToID("_Clear");
        for (int k = 1; k <= CombineWave::Slots; ++k) {
            // Shader names count from 1 and the arrays from 0: slot 0 holds the id of _Position1.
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
    : _paintable(paintable), _renderer(paintable ? paintable->GetRenderer() : nullptr) {
    // The idle pass reads the surface's visibility every frame: the render phase decides it.
    if (engine::Renderer* r = _renderer.Get()) r->AddVisibilityWatcher();
}

CombineWave::~CombineWave() {
    // Balances the watcher added in the constructor. If the renderer has gone first, the handle
    // gives null and there is nothing to undo.
    if (engine::Renderer* r = _renderer.Get()) r->RemoveVisibilityWatcher();
}

void CombineWave::AddWaveToDraw(engine::Vector3 position, engine::Vector3 previousPosition, float radius) {
    // A refused wave does not renew lastUpdate either, so the idle time runs from the last
    // accepted one.
    if (_countWaves > 38) return;
    lastUpdate = engine::Time::time();
    _waves[_countWaves] = DrawWave{radius, position, previousPosition};
    ++_countWaves;
}

void CombineWave::PrepareMaterial(engine::Material& material, int count) {
    const WaveIds& ids = Ids();
    material.ReserveProperty(ids.tex);
    material.ReserveProperty(ids.mask);
    // The bound on Slots keeps a longer material list from reading past the id arrays.
    for (int i = 0; i < count && i < Slots; ++i) {
        material.ReserveProperty(ids.radius[i]);
        material.ReserveProperty(ids.position[i]);
        material.ReserveProperty(ids.previousPosition[i]);
    }
}

void CombineWave::PrepareUpdaterMaterial(engine::Material& material) {
    const WaveIds& ids = Ids();
    material.ReserveProperty(ids.tex);
    material.ReserveProperty(ids.clear);
}

void CombineWave::DrawWaves() {
    const int c = _countWaves;
    const auto& materials = WavePainter::WaveMaterials();
    // Zero waves is the ordinary quiet frame and returns without an error. A count beyond the
    // list, or an empty entry in it, throws.
    if (c < 1 || c > static_cast<int>(materials.size()) || !materials[c - 1]) {
        // A wave list shorter than the count is a content fault; the waves are dropped.
        _countWaves = 0;
        if (c >= 1) throw engine::IndexOutOfRangeException();
        return;
    }
    PaintableRenderer* paintable = _paintable.Get();
    if (!paintable || !Ready()) {
        // Leaving before the swap keeps the two wave textures in their present roles.
        _countWaves = 0;
        return;
    }
    // After the swap the waves shown so far are texture 1, the input, and the new state goes over
    // the older texture 2.
    paintable->SwapWavesTexture();
    engine::Material& m = *materials[c - 1];
    const WaveIds& ids = Ids();
    m.SetTexture(ids.tex, paintable->GetWavesTexture(1));
    m.SetTexture(ids.mask, paintable->GetMaskTexture(2));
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
    // A last wave at 10 s keeps the passes running up to and including 17 s.
    if (engine::Time::time() - lastUpdate > timeToAnimateWaves) return;
    if (!_paintable.Get()) return;
    engine::Renderer* renderer = _renderer.Get();
    if (renderer && renderer->isVisible()) {
        UpdateAs(false);
        _isVisible = true;
    } else if (_isVisible) {
        // The flag makes the clearing pass run once per disappearance; it is set again when the
        // surface is next seen within the time limit.
        _isVisible = false;
        UpdateAs(true);
    }
}

void CombineWave::UpdateAs(bool clear) {
    engine::Material* updater = WavePainter::WaveUpdaterMaterial().get();
    if (!updater) throw engine::NullReferenceException();
    PaintableRenderer* paintable = _paintable.Get();
    if (!paintable || !Ready()) return;
    paintable->SwapWavesTexture();
    const WaveIds& ids = Ids();
    updater->SetTexture(ids.tex, paintable->GetWavesTexture(1));
    updater->SetFloat(ids.clear, clear ? 1.0f : 0.0f);
    ExecuteCommandBuffer(*updater);
}

bool CombineWave::Ready() {
    PaintableRenderer* paintable = _paintable.Get();
    if (!paintable) return false;
    return _check.Ready("Wave painter", _renderer.Get(), paintable->GetWavesTexture(1).get(),
                        paintable->GetWavesTexture(2).get());
}

void CombineWave::ExecuteCommandBuffer(engine::Material& material) {
    PaintableRenderer* paintable = _paintable.Get();
    if (!paintable) return;
    engine::CommandBuffer& cb = Command();
    // Fetched here, after the caller's swap, so that it is the texture not bound as input.
    cb.SetRenderTarget(paintable->GetWavesTexture(2).get());
    cb.DrawRenderer(_renderer.Get(), &material, 0);
    engine::Graphics::ExecuteCommandBuffer(cb);
    // The buffer comes from PaintState and not from this batch, so commands left in it would run
    // again with the next pass.
    cb.Clear();
}

}  // namespace Paint
}  // namespace Tolvern
