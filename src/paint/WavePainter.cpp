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
    SetEnabled(false);
}

void WavePainter::Update() {
    for (auto& [paintable, wave] : _batches) {
        if (wave->Count() > 0)
            wave->DrawWaves();
        else
            wave->UpdateWaves();
    }
}

void WavePainter::OnDisable() { ClearPaintables(); }

void WavePainter::AddPaintable(PaintableRenderer* paintable) {
    if (!paintable->DrawWaves()) return;
    if (_combineWaves.count(paintable)) throw engine::ArgumentException("An item with the same key has already been added.");
    _batches.emplace_back(paintable, std::make_unique<CombineWave>(paintable));
    _combineWaves[paintable] = _batches.back().second.get();
}

void WavePainter::AddWawe(PaintableRenderer* paintable, engine::Vector3 pos, engine::Vector3 previousPos,
                          float radius) {
    auto it = _combineWaves.find(paintable);
    if (it == _combineWaves.end())
        throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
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
