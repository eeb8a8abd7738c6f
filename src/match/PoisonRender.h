#pragma once
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class PaintableObject;

// Feeds the royal-battle poison zone's centre and radius to the materials of the level's
// surfaces, which draw the fog themselves.
class PoisonRender : public engine::Behaviour {
public:
    // The radius the surfaces show until the zone is prepared.
    static constexpr float kOpenRadius = 300;

    // --- scene values
    engine::Transform* _centre = nullptr;

    // Each paintable's renderer gets the centre and the open radius and is fed from then on.
    void AddPaintables(const std::vector<PaintableObject*>& paintables);
    // Stops at the first renderer that is gone; the rest keep their radius until the next call.
    void UpdateRadius(float radius);

private:
    void AddRenderer(engine::MeshRenderer* renderer);
    // Weak: a surface destroyed with its level reads null instead of dangling.
    std::vector<engine::Handle<engine::MeshRenderer>> _poisonRenderers;
};

}  // namespace Tolvern
