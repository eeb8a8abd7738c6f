/*
 * Holds weak handles to the renderers that draw the fog and writes the zone's centre and radius
 * into their materials. Renderers arrive through AddPaintables or, for boxes, through the static
 * event Awake subscribes to; both paths end in AddRenderer. UpdateRadius then walks the list in
 * order of arrival, and a box leaves the list through its own break event.
 */
#include "match/PoisonRender.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Format.h"
#include "engine/scene/Transform.h"
#include "match/RBBox.h"
#include "paint/PaintableObject.h"

namespace Tolvern {

void PoisonRender::AddRenderer(engine::MeshRenderer* renderer) {
    if (!renderer) return;
    // With no centre set the world origin is used. The position is read just here, so moving the
    // centre later does not reach renderers already added.
    engine::Vector3 c = _centre ? _centre->position() : engine::Vector3();
    auto material = renderer->material();
    material->SetVector(kCentreId, engine::Vector4(c.x, c.y, c.z, 0));
    material->SetFloat(kFogRadiusId, kOpenRadius);
    _poisonRenderers.emplace_back(renderer);
}

void PoisonRender::AddPaintables(const std::vector<PaintableObject*>& paintables) {
    for (PaintableObject* paintable : paintables) AddRenderer(paintable->GetRenderer());
}

void PoisonRender::Awake() {
    RBBox::OnLootboxAdded.Add(this, &PoisonRender::AddLootBox);
}

void PoisonRender::OnDestroy() {
    // The event is static and outlives this component, so a subscription left in place would point
    // at a destroyed listener.
    RBBox::OnLootboxAdded.Remove(this, &PoisonRender::AddLootBox);
}

void PoisonRender::AddLootBox(RBBox* box) {
    AddRenderer(box->GetRenderer());
    box->OnDestroed.Add(this, &PoisonRender::RemoveLootBox);
}

void PoisonRender::RemoveLootBox(RBBox* box) {
    const engine::MeshRenderer* renderer = box->GetRenderer();
    auto it = std::find_if(_poisonRenderers.begin(), _poisonRenderers.end(),
                           [renderer](const auto& h) { return h.Get() == renderer; });
    if (it != _poisonRenderers.end()) _poisonRenderers.erase(it);
}

void PoisonRender::UpdateRadius(float radius) {
    for (size_t i = 0; i < _poisonRenderers.size(); ++i) {
        engine::MeshRenderer* renderer = _poisonRenderers[i].Get();
        auto material = renderer ? renderer->material() : nullptr;
        // The dead handle stays in the list, so the next pass stops here too.
        if (!material) {
            if (!_reportedGone) {
                _reportedGone = true;
                engine::Debug::LogError(engine::Format(
                    "Poison zone: surface {0} of {1} is gone; it and the surfaces after it keep their fog radius",
                    i + 1, _poisonRenderers.size()));
            }
            return;
        }
        material->SetFloat(kFogRadiusId, radius);
    }
}

}  // namespace Tolvern
