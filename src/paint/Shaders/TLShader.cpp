/*
 * Writes team colours into a material or a property block under the ids that TLShader holds. The
 * Pour overload unpacks its three values and forwards them to the plain colour overload, so those
 * two cannot drift apart.
 */
#include "paint/Shaders/TLShader.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Tolvern {

void TLShader::Set(engine::Material& material, const Pour& pour) {
    Set(material, pour.Color, pour.GlowColor, pour.GlowPower);
}

void TLShader::Set(engine::Material& material, engine::Color color, engine::Color glowColor, float glowPower) {
    material.SetColor(ColorId, color);
    material.SetColor(GlowColorId, glowColor);
    material.SetFloat(GlowPowerId, glowPower);
}

void TLShader::Set(engine::MaterialPropertyBlock& block, engine::Color color, engine::Color glowColor,
                   float glowPower) {
    block.SetColor(ColorId, color);
    block.SetColor(GlowColorId, glowColor);
    block.SetFloat(GlowPowerId, glowPower);
}

// Shares only ColorId with the other overloads; the glow properties keep whatever values they had.
void TLShader::Set(engine::Material& material, const LiquidColors& colors) {
    material.SetColor(ColorId, colors.Color);
    material.SetColor(UpHeadColorId, colors.UpColor);
    material.SetColor(EdgeColorId, colors.EdgeColor);
}

}  // namespace Tolvern
