/*
 * Writes team colours, selection and hit flashes into the materials of a turret's three renderers.
 * Awake gives them their outline colours, the unselected look and the neutral colour, and later
 * calls change one of these aspects at a time. Materials are fetched by index on each call, and an
 * unset renderer or a shorter material list just drops that part of the effect.
 */
#include "match/TurretRenderer.h"

#include <memory>
#include <vector>

#include "core/Colors/ColorHolder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "paint/Shaders/TLShader.h"

namespace Tolvern {

namespace {

// Gives null for an index past the end. The callers use the raw pointer at once and don't keep it.
engine::Material* At(engine::Renderer* renderer, int index) {
    if (renderer == nullptr) return nullptr;
    const auto& all = renderer->materials();
    return index < static_cast<int>(all.size()) ? all[index].get() : nullptr;
}

}  // namespace

void TurretRenderer::Awake() {
    InitMaterials();
    SetNeutralColor();
}

void TurretRenderer::InitMaterials() {
    for (engine::Material* m : {At(_mainRenderer, 0), At(_mainRenderer, 1), At(_nijkaRenderer, 0)}) {
        if (m == nullptr) continue;
        m->SetColor(kOutlineColorId, ColorHolder::DeafultOutlineColor());
        m->SetColor(kOutlineColor2Id, ColorHolder::SecondOutlineColor());
    }
    // Starts unselected, which also gives the glass its default glow.
    SelectState(false);
}

void TurretRenderer::SetNeutralColor() {
    const engine::Color c = ColorHolder::DeathPaintColor();
    if (engine::Material* body = At(_mainRenderer, 0)) {
        body->SetColor(kColorId, c);
        body->SetColor(kGlowColorId, c);
    }
    SetLiquidColor(c, c, c);
}

void TurretRenderer::SetColor(::Tolvern::Team team) {
    // Neutral is handled first, so it never reaches the team colour lookup below.
    if (team == ::Tolvern::Team::Neutral) {
        SetNeutralColor();
        return;
    }
    const TeamColors& colors = ColorHolder::RandomizedTeam(team);
    if (engine::Material* body = At(_mainRenderer, 0)) {
        body->SetColor(kColorId, colors.Pour.Color);
        body->SetColor(kGlowColorId, colors.Pour.GlowColor);
    }
    // Team paint takes a whole liquid colour set, while the neutral path writes one colour to
    // three properties.
    if (engine::Material* paint = At(_paintRenderer, 0)) TLShader::Set(*paint, colors.Liquid);
}

void TurretRenderer::SetLiquidColor(engine::Color head, engine::Color up, engine::Color edge) {
    engine::Material* paint = At(_paintRenderer, 0);
    if (paint == nullptr) return;
    paint->SetColor(kColorId, head);
    paint->SetColor(kUpColorId, up);
    paint->SetColor(kEdgrColorId, edge);
}

void TurretRenderer::SelectState(bool selected) {
    for (engine::Material* m : {At(_mainRenderer, 0), At(_mainRenderer, 1)})
        if (m) m->SetFloat(kOutlineScale2Id, selected ? _secondOutlineScale : 0.0f);
    // The glass shows selection by glow colour and power instead of the outline scale.
    if (engine::Material* glass = At(_mainRenderer, 2)) {
        glass->SetColor(kGlowColorId, selected ? ColorHolder::SecondOutlineColor() : engine::Color::white);
        glass->SetFloat(kGlowPowerId, selected ? _glassSelectGlowPower : _glassDefaultGlowPower);
    }
    // The leg is set apart from the body because it has its own outline scale, 9.4 against 4.2 by
    // default.
    if (engine::Material* leg = At(_nijkaRenderer, 0))
        leg->SetFloat(kOutlineScale2Id, selected ? _secondOutlineNojkaScale : 0.0f);
}

// Covers the paint, both body materials and the leg, but not the glass.
void TurretRenderer::SetFlashAmount(float value) {
    for (engine::Material* m : {At(_paintRenderer, 0), At(_mainRenderer, 0), At(_mainRenderer, 1), At(_nijkaRenderer, 0)})
        if (m) m->SetFloat(kFlashId, value);
}

}  // namespace Tolvern
