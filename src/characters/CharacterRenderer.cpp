/*
 * Writes a character's look into the materials of its bag, head, liquid and worn skins.
 * UpdateTeamColor, selection and the flash go through small helpers that skip missing renderers
 * and materials. The body and head skins are handed in by the two setters, and their flags decide
 * whether later calls reach them. A newly worn skin gets its outline and flash only from the next
 * call that sets them.
 */
#include "characters/CharacterRenderer.h"

#include "core/Colors/ColorHolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "paint/Shaders/TLShader.h"

namespace Tolvern {

namespace {

// The first material, or null for a missing renderer or an empty list, so callers need a single
// check.
engine::Material* First(engine::Renderer* r) {
    if (!r) return nullptr;
    const auto& all = r->materials();
    return all.empty() ? nullptr : all[0].get();
}

// The skin's single material, or its first two when it has more.
void FlashSkin(engine::SkinnedMeshRenderer* r, int count, int prop, float amount) {
    const auto& all = r->materials();
    // A count of 1 gives one material, and 2 or 3 give two. The loop also stops at the end of the
    // actual list, in case it is shorter than the stored count.
    int n = count > 1 ? 2 : 1;
    for (int i = 0; i < n && i < static_cast<int>(all.size()); ++i)
        if (all[i]) all[i]->SetFloat(prop, amount);
}

}  // namespace

void CharacterRenderer::UpdateTeamColor(Team team) {
    const TeamColors& colors = ColorHolder::RandomizedTeam(team, false);
    if (engine::Material* bag = First(_bagRenderer)) bag->SetColor(_colorProp, colors.Character);
    if (engine::Material* liquid = First(_liquidRenderer)) TLShader::Set(*liquid, colors.Liquid);
    // The base outline is written here only; selecting and unselecting change just the second one.
    // Ending with SetUnSelected means a team change also drops any selection highlight.
    SetOutline(_outineSizeProp, _defaultOutlineScale);
    SetUnSelected();
}

void CharacterRenderer::SetSelected() {
    SetGlass(ColorHolder::SelectOutlineColor(), _glassSelectGlowPower);
    SetOutline(_secondOutlineSizeProp, _secondOutlineScale);
}

void CharacterRenderer::SetUnSelected() {
    SetGlass(ColorHolder::DeafultOutlineColor(), _glassDefaultGlowPower);
    SetOutline(_secondOutlineSizeProp, 0);
}

void CharacterRenderer::SetGlass(const engine::Color& color, float power) {
    if (!_headRenderer) return;
    // Read, change and write back the whole array, as the head's renderer expects.
    _headMaterials = _headRenderer->materials();
    // The glass is in slot 1. A head with fewer than two materials is left untouched.
    if (_headMaterials.size() < 2 || !_headMaterials[1]) return;
    _headMaterials[1]->SetColor(_glowColorProp, color);
    _headMaterials[1]->SetFloat(_glowPowerProp, power);
    _headRenderer->SetMaterials(_headMaterials);
}

void CharacterRenderer::SetOutline(int prop, float value) {
    if (engine::Material* bag = First(_bagRenderer)) bag->SetFloat(prop, value);
    // Only the flag is checked, so a worn renderer must stay alive until it is replaced or taken
    // off with null.
    if (_hasBodySkin)
        for (const auto& m : _bodySkinRenderer->materials())
            if (m) m->SetFloat(prop, value);
    if (_hasHeadSkin)
        for (const auto& m : _headSkinRenderer->materials())
            if (m) m->SetFloat(prop, value);
}

void CharacterRenderer::SetFlashAmount(float amount) {
    if (_hasBodySkin) FlashSkin(_bodySkinRenderer, _bodySkinMaterialsCount, _flashProp, amount);
    if (_hasHeadSkin) FlashSkin(_headSkinRenderer, _headSkinMaterialsCount, _flashProp, amount);
    if (engine::Material* bag = First(_bagRenderer)) bag->SetFloat(_flashProp, amount);
    if (engine::Material* liquid = First(_liquidRenderer)) liquid->SetFloat(_flashProp, amount);
}

// Null takes the skin off: the flag goes down while the old pointer and count stay unused. Values
// already written to that skin's materials are not reset.
void CharacterRenderer::SetBodySkinRenderer(engine::SkinnedMeshRenderer* renderer) {
    _hasBodySkin = renderer != nullptr;
    if (!renderer) return;
    _bodySkinRenderer = renderer;
    _bodySkinMaterialsCount = renderer->materialCount();
}

void CharacterRenderer::SetHeadSkinRenderer(engine::SkinnedMeshRenderer* renderer) {
    _hasHeadSkin = renderer != nullptr;
    if (!renderer) return;
    _headSkinRenderer = renderer;
    _headSkinMaterialsCount = renderer->materialCount();
}

}  // namespace Tolvern
