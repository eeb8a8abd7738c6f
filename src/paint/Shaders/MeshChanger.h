#pragma once
// Team colours and stretch values on one renderer (bullets and splashes). Colours of a whole
// team go into the renderer's own material instance; per-object colours of splashes, whose
// material many renderers share, go through a property block so the shared material stays as
// it is.
#include <memory>

#include "core/Team.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Tolvern {

class MeshChanger : public engine::Behaviour {
public:
    // --- template values
    engine::MeshRenderer* _meshRenderer = nullptr;

    static inline const int _spherePos = engine::Shader::PropertyToID("_SpherePos");
    static inline const int _stretchPos = engine::Shader::PropertyToID("_StretchPos");
    static inline const int _stretchAmountProp = engine::Shader::PropertyToID("_StretchAmount");
    static inline const int _stretchVectorProp = engine::Shader::PropertyToID("_StretchVector");

    // The stream colours of the team's slot this match into the material instance; the neutral
    // team has no colours and throws "Wrong tream".
    void SetColor(Team team);
    // Into the property block, which is then applied to the renderer.
    void SetColorPropertyBlock(engine::Color color, engine::Color glowColor, float glowPower);
    // The bullet shader stretches the sphere between the two positions.
    void Stretch(engine::Vector3 currentPos, engine::Vector3 previousPos);
    void SetStretch(engine::Vector3 stretchVector, float stretchAmount);

    const engine::MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }
    // The renderer's own material instance (taken on creation, or on first use when the
    // renderer was set later).
    engine::Material* RendererMaterial();

protected:
    void Awake() override;

private:
    engine::MaterialPropertyBlock _propertyBlock;
    std::shared_ptr<engine::Material> _rendererMaterial;
};

}  // namespace Tolvern
