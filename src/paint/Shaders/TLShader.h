#pragma once
// The one place that knows the property names of the team-colour shaders: the flat and glow
// colour of streams, bullets, splashes and gun parts ("_Color", "_GlowColor", "_GlowPower") and
// the body, top and edge colours of liquid-filled objects ("_Color", "_UpColor", "_EdgrColor").
// Identifiers are resolved once, when the program starts.
#include "core/Colors/TeamColors.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
}  // namespace engine

namespace Tolvern {

class TLShader {
public:
    TLShader() = delete;

    static inline const int ColorId = engine::Shader::PropertyToID("_Color");
    static inline const int GlowColorId = engine::Shader::PropertyToID("_GlowColor");
    static inline const int GlowPowerId = engine::Shader::PropertyToID("_GlowPower");
    static inline const int UpHeadColorId = engine::Shader::PropertyToID("_UpColor");
    static inline const int EdgeColorId = engine::Shader::PropertyToID("_EdgrColor");

    static void Set(engine::Material& material, const Pour& pour);
    static void Set(engine::Material& material, engine::Color color, engine::Color glowColor, float glowPower);
    static void Set(engine::MaterialPropertyBlock& block, engine::Color color, engine::Color glowColor,
                    float glowPower);
    static void Set(engine::Material& material, const LiquidColors& colors);
};

}  // namespace Tolvern
