#pragma once
#include "characters/ColorPower.h"
#include "engine/render/Shader.h"
#include "ui/AnimatedData.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Tolvern {

// One glow pulse of a skin's material, from its start glow to the target and back: at t the
// glow is start + (target - start) * clamp01(sin(t * pi)), so t >= 1 restores the start.
class CharacterGlowAnimation : public AnimatedData {
public:
    static inline const int _glowColorProp = engine::Shader::PropertyToID("_GlowColor");
    static inline const int _glowPowerProp = engine::Shader::PropertyToID("_GlowPower");

    explicit CharacterGlowAnimation(ColorPower target) : _targetFresnel(target) {}

    // Takes the renderer and its material's current glow as the start.
    void Capture(engine::SkinnedMeshRenderer* renderer);
    // Writes the start glow back on the renderer.
    void Restore();
    void Evaluate(float time) override;

    engine::SkinnedMeshRenderer* _skinnedMeshRenderer = nullptr;
    ColorPower _startFresnel;
    ColorPower _targetFresnel;
};

}  // namespace Tolvern
