#pragma once
// The wave painter of a match: one wave batch per walkable paintable renderer. Created
// disabled; the paint manager switches it on and off, and switching it off drops the batches.
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "paint/CombineWave.h"

namespace Tolvern {
namespace Paint {

class PaintableRenderer;

class WavePainter : public engine::Behaviour {
public:
    // --- scene values
    engine::Shader* _waveUpdaterShader = nullptr;
    engine::Shader* _waveShader = nullptr;
    std::vector<engine::Shader*> _waveShaders;  // entry c - 1 draws exactly c waves

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Only renderers on the walkable-platform layer get a batch; registering one twice fails
    // with a duplicate-key error.
    void AddPaintable(PaintableRenderer* paintable);
    void AddWawe(PaintableRenderer* paintable, engine::Vector3 pos, engine::Vector3 previousPos, float radius);
    void RemovePaintable(PaintableRenderer* paintable);
    void ClearPaintables();
    bool HasBatch(PaintableRenderer* paintable) const { return _combineWaves.count(paintable) != 0; }

    static const std::vector<std::shared_ptr<engine::Material>>& WaveMaterials() { return _waveMaterials; }
    static const std::shared_ptr<engine::Material>& WaveUpdaterMaterial() { return _waveUpdaterMaterial; }

    // Drops every reference the shared wave materials hold to `texture` (see
    // ColorPainter::ReleaseTexture).
    static void ReleaseTexture(const engine::Texture* texture);

private:
    // Batches in registration order, so the frame's passes do not depend on addresses.
    std::vector<std::pair<PaintableRenderer*, std::unique_ptr<CombineWave>>> _batches;
    std::map<PaintableRenderer*, CombineWave*> _combineWaves;
    engine::Handle<engine::Camera> _camera;

    static inline std::vector<std::shared_ptr<engine::Material>> _waveMaterials;
    static inline std::shared_ptr<engine::Material> _waveUpdaterMaterial;
};

}  // namespace Paint
}  // namespace Tolvern
