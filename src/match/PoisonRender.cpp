#include "match/PoisonRender.h"

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "paint/PaintableObject.h"

namespace Tolvern {

namespace {
int FogRadiusId() {
    static const int id = engine::Shader::PropertyToID("_FogRadius");
    return id;
}
int CentreId() {
    static const int id = engine::Shader::PropertyToID("_ForCentre");
    return id;
}
}  // namespace

void PoisonRender::AddRenderer(engine::MeshRenderer* renderer) {
    if (!renderer) return;
    engine::Vector3 c = _centre ? _centre->position() : engine::Vector3();
    auto material = renderer->material();
    material->SetVector(CentreId(), engine::Vector4(c.x, c.y, c.z, 0));
    material->SetFloat(FogRadiusId(), kOpenRadius);
    _poisonRenderers.emplace_back(renderer);
}

void PoisonRender::AddPaintables(const std::vector<PaintableObject*>& paintables) {
    for (PaintableObject* paintable : paintables) AddRenderer(paintable->GetRenderer());
}

void PoisonRender::UpdateRadius(float radius) {
    for (const auto& handle : _poisonRenderers) {
        engine::MeshRenderer* renderer = handle.Get();
        auto material = renderer ? renderer->material() : nullptr;
        if (!material) return;
        material->SetFloat(FogRadiusId(), radius);
    }
}

}  // namespace Tolvern
