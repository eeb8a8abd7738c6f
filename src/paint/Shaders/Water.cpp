/*
 * Applies the level's shadow texture and a deep and high colour pair to the water surface and,
 * when there is one, the glass. Each Water setter calls the same helper for both renderers, and
 * the helper skips a missing renderer or material. SetupWater drives these setters when it is
 * enabled.
 */
#include "paint/Shaders/Water.h"

#include <memory>

#include "core/Colors/ColorHolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "match/Level.h"

namespace Tolvern {

namespace {
// Scale and offset are set by property name, the texture by id, so the id is turned back into its
// name first.
void Shadow(engine::MeshRenderer* r, const std::shared_ptr<engine::Texture>& texture, engine::Vector4 tiling) {
    if (!r) return;
    std::shared_ptr<engine::Material> m = r->sharedMaterial();
    if (!m) return;
    const std::string& name = engine::Shader::IDToName(Water::_textureProp);
    m->SetTexture(Water::_textureProp, texture);
    m->SetTextureScale(name, {tiling.x, tiling.y});
    m->SetTextureOffset(name, {tiling.z, tiling.w});
}

void Colors(engine::MeshRenderer* r, engine::Color deep, engine::Color high) {
    if (!r) return;
    if (std::shared_ptr<engine::Material> m = r->sharedMaterial()) {
        m->SetColor(Water::_deepColorProp, deep);
        m->SetColor(Water::_highColorProp, high);
    }
}
}  // namespace

void Water::SetShadow(engine::Texture* texture, engine::Vector4 tiling) {
    // The level owns its shadow texture; the materials only point at it.
    std::shared_ptr<engine::Texture> view(std::shared_ptr<engine::Texture>(), texture);
    // The view has no control block, so copies held by materials neither delete the texture nor
    // keep it alive.
    Shadow(_meshRenderer, view, tiling);
    Shadow(_glassRenderer, view, tiling);
}

void Water::SetColor(engine::Color deep, engine::Color high) {
    Colors(_meshRenderer, deep, high);
    Colors(_glassRenderer, deep, high);
}

void Water::SetRandColor(bool isTutorial) {
    auto [deep, high] = isTutorial ? ColorHolder::DefaultWaterColor() : ColorHolder::RandWaterColor();
    SetColor(deep, high);
}

void SetupWater::OnEnable() {
    if (!_water || !_currentLevel) return;
    // The glass must be assigned first, or the shadow and colours below would miss it.
    _water->SetGlassRenderer(_currentLevel->GlassRenderer());
    _water->SetShadow(_currentLevel->ShadowTexture(), _currentLevel->ShadowTiling());
    auto [deep, high] = ColorHolder::RandWaterColor();
    _water->SetColor(deep, high);
}

}  // namespace Tolvern
