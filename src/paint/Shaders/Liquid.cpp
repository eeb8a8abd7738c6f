/*
 * Start caches the components and puts the wobble at rest; each UpdateProps call then pushes the
 * current position, height and wobble amounts to the material.
 */
#include "paint/Shaders/Liquid.h"

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

void Liquid::Start() {
    _meshRenderer = GetComponent<engine::Renderer>();
    _transform = transform();
    _wobbleAmountX = 0;
    _wobbleAmountZ = 0;
}

void Liquid::UpdateProps() {
    // Both pointers are null until Start runs, so an earlier call writes nothing.
    if (!_meshRenderer || !_transform) return;
    std::shared_ptr<engine::Material> m = _meshRenderer->material();
    if (!m) return;
    engine::Vector3 p = _transform->position();
    m->SetVector(_positionProp, engine::Vector4(p.x, p.y, p.z, 0));
    m->SetFloat(_boundsProp, _meshRenderer->bounds().size().y);
    m->SetFloat(_wobbleXProp, _wobbleAmountX);
    m->SetFloat(_wobbleZProp, _wobbleAmountZ);
}

}  // namespace Tolvern
