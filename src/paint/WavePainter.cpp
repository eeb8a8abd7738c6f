#include "paint/WavePainter.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "paint/PaintableRenderer.h"

namespace Tolvern {
namespace Paint {

void WavePainter::Awake() {
    _camera = engine::Camera::main();
    _waveUpdaterMaterial = std::make_shared<engine::Material>(_waveUpdaterShader);
    _waveMaterials.clear();
    for (engine::Shader* s : _waveShaders) _waveMaterials.push_back(std::make_shared<engine::Material>(s));
    // The material for k waves is the k-th; what the batches set in them is made room for now.
    for (size_t k = 0; k < _waveMaterials.size(); ++k)
        CombineWave::PrepareMaterial(*_waveMaterials[k], static_cast<int>(k) + 1);
    if (_waveUpdaterMaterial) CombineWave::PrepareUpdaterMaterial(*_waveUpdaterMaterial);
    SetEnabled(false);
}

void WavePainter::Update() {
    // By index: a pass may not add or drop a batch, but a surface that leaves during one must
    // not leave the loop on a freed entry.
    for (size_t i = 0; i < _batches.size(); ++i) {
        CombineWave& wave = *_batches[i].second;
        if (wave.Count() > 0)
            wave.DrawWaves();
        else
            wave.UpdateWaves();
    }
}

void WavePainter::OnDisable() { ClearPaintables(); }

void WavePainter::AddPaintable(PaintableRenderer* paintable) {
    if (!paintable->DrawWaves()) return;
    if (_combineWaves.count(paintable)) throw engine::ArgumentException("An item with the same key has already been added.");
    _batches.emplace_back(paintable, std::make_unique<CombineWave>(paintable));
    _combineWaves[paintable] = _batches.back().second.get();
    paintable->JoinedPainter(this);
}

void WavePainter::AddWawe(PaintableRenderer* paintable, engine::Vector3 pos, engine::Vector3 previousPos,
                          float radius) {
    auto it = _combineWaves.find(paintable);
    if (it == _combineWaves.end()) {
        // A walkable surface whose textures went with its level's deactivation has left the
        // painter: the waves that still reach it until the level is gone are dropped.
        if (paintable && paintable->DrawWaves() && !paintable->GetWavesTexture(1)) return;
        throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
    }
    it->second->AddWaveToDraw(pos, previousPos, radius);
}

void WavePainter::RemovePaintable(PaintableRenderer* paintable) {
    if (!_combineWaves.erase(paintable)) return;
    _batches.erase(std::remove_if(_batches.begin(), _batches.end(),
                                            [&](const auto& e) { return e.first == paintable; }),
                             _batches.end());
}

void WavePainter::ReleaseTexture(const engine::Texture* texture) {
    if (!texture) return;
    const int ids[] = {engine::Shader::PropertyToID("_MainTex"), engine::Shader::PropertyToID("_MaskTex")};
    auto release = [&](engine::Material* m) {
        if (!m) return;
        for (int id : ids)
            if (m->GetTexture(id).get() == texture) m->SetTexture(id, nullptr);
    };
    for (const auto& m : _waveMaterials) release(m.get());
    release(_waveUpdaterMaterial.get());
}

void WavePainter::ClearPaintables() {
    _combineWaves.clear();
    _batches.clear();
}

}  // namespace Paint
}  // namespace Tolvern
