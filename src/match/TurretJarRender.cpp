/*
 * Passes the tank's percent to the gauge's material as a fraction, so 50 becomes 0.5.
 */
#include "match/TurretJarRender.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Tolvern {

void TurretJarRender::ResetRender(float percent) {
    if (_renderer == nullptr) return;
    if (auto material = _renderer->material()) material->SetFloat(kFillId, percent / 100.0f);
}

}  // namespace Tolvern
