/*
 * Writes reach the renderer by two routes: team colours and stretch values go to a material
 * fetched once and then kept, per-object colours to a property block that is handed over again
 * after each change.
 */
#include "paint/Shaders/MeshChanger.h"

#include "core/Colors/ColorHolder.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "paint/Shaders/TLShader.h"

namespace Tolvern {

void MeshChanger::Awake() {
    if (_meshRenderer) _rendererMaterial = _meshRenderer->material();
}

engine::Material* MeshChanger::RendererMaterial() {
    // Retries while nothing is cached; once a material is held, pointing _meshRenderer at another
    // renderer does not refresh it.
    if (!_rendererMaterial && _meshRenderer) _rendererMaterial = _meshRenderer->material();
    return _rendererMaterial.get();
}

void MeshChanger::SetColor(Team team) {
    // Tested before the material is fetched, so Neutral throws even with no renderer set.
    if (team == Team::Neutral) throw engine::Exception("Wrong tream");
    const Pour& pour = ColorHolder::RandomizedTeam(team, false).Pour;
    if (engine::Material* m = RendererMaterial()) TLShader::Set(*m, pour);
}

void MeshChanger::SetColorPropertyBlock(engine::Color color, engine::Color glowColor, float glowPower) {
    TLShader::Set(_propertyBlock, color, glowColor, glowPower);
    // With no renderer the block still keeps the colours, but a renderer set later gets them only
    // on the next call.
    if (_meshRenderer) _meshRenderer->SetPropertyBlock(_propertyBlock);
}

void MeshChanger::Stretch(engine::Vector3 currentPos, engine::Vector3 previousPos) {
    engine::Material* m = RendererMaterial();
    if (!m) return;
    m->SetVector(_spherePos, engine::Vector4(currentPos.x, currentPos.y, currentPos.z, 0));
    m->SetVector(_stretchPos, engine::Vector4(previousPos.x, previousPos.y, previousPos.z, 0));
}

void MeshChanger::SetStretch(engine::Vector3 stretchVector, float stretchAmount) {
    engine::Material* m = RendererMaterial();
    if (!m) return;
    m->SetFloat(_stretchAmountProp, stretchAmount);
    m->SetVector(_stretchVectorProp, engine::Vector4(stretchVector.x, stretchVector.y, stretchVector.z, 0));
}

}  // namespace Tolvern
