/*
 * Pulses the glow of a renderer's first material. Capture has to come first, because Evaluate and
 * Restore work on the renderer and start glow it stored.
 */
#include "characters/CharacterGlowAnimation.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tolvern {

namespace {
// Null for a missing renderer or an empty material list, which turns the callers' material writes
// into no-ops.
engine::Material* MaterialOf(engine::SkinnedMeshRenderer* r) {
    if (!r) return nullptr;
    const auto& all = r->materials();
    return all.empty() ? nullptr : all[0].get();
}
}  // namespace

// Call it while the material is at rest: a capture in mid-pulse would make the half-way glow the
// new start.
void CharacterGlowAnimation::Capture(engine::SkinnedMeshRenderer* renderer) {
    _skinnedMeshRenderer = renderer;
    if (engine::Material* m = MaterialOf(renderer))
        _startFresnel.SetChange(m->GetColor(_glowColorProp), m->GetFloat(_glowPowerProp));
}

void CharacterGlowAnimation::Restore() {
    if (engine::Material* m = MaterialOf(_skinnedMeshRenderer)) {
        m->SetColor(_glowColorProp, _startFresnel.Color);
        m->SetFloat(_glowPowerProp, _startFresnel.Power);
    }
}

void CharacterGlowAnimation::Evaluate(float time) {
    engine::Material* m = MaterialOf(_skinnedMeshRenderer);
    if (!m) return;
    // Time 0.5 gives 1, the full target; 1.2 gives a sine of about -0.59, which the clamp turns
    // into the start glow.
    float x = engine::Mathf::Clamp01(engine::Mathf::Sin(time * engine::Mathf::PI));
    const engine::Color& a = _startFresnel.Color;
    const engine::Color& b = _targetFresnel.Color;
    m->SetColor(_glowColorProp, engine::Color(a.r + (b.r - a.r) * x, a.g + (b.g - a.g) * x, a.b + (b.b - a.b) * x,
                                              a.a + (b.a - a.a) * x));
    m->SetFloat(_glowPowerProp, _startFresnel.Power + (_targetFresnel.Power - _startFresnel.Power) * x);
}

}  // namespace Tolvern
