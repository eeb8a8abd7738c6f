#pragma once
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class PaintableObject;
class RBBox;

// Feeds the royal-battle poison zone's centre and radius to the materials of the level's
// surfaces, which draw the fog themselves.
class PoisonRender : public engine::Behaviour {
public:
    // The radius the surfaces show until the zone is prepared.
    static constexpr float kOpenRadius = 300;
    static inline const int kFogRadiusId = engine::Shader::PropertyToID("_FogRadius");
    static inline const int kCentreId = engine::Shader::PropertyToID("_ForCentre");

    // --- scene values
    engine::Transform* _centre = nullptr;

    // Each paintable's renderer gets the centre and the open radius and is fed from then on.
    void AddPaintables(const std::vector<PaintableObject*>& paintables);
    // A box is fed like a surface until it breaks.
    void AddLootBox(RBBox* box);
    // Stops at the first renderer that is gone; the rest keep their radius until the next call.
    // The first such stop is logged.
    void UpdateRadius(float radius);
    int RendererCount() const { return static_cast<int>(_poisonRenderers.size()); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveLootBox(RBBox* box);
    void AddRenderer(engine::MeshRenderer* renderer);
    // Weak: a surface destroyed with its level reads null instead of dangling.
    std::vector<engine::Handle<engine::MeshRenderer>> _poisonRenderers;
    bool _reportedGone = false;
};

}  // namespace Tolvern
