#include "weapons/GunRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Tolvern::Weapon {

namespace {
const int kSecondOutlineSizeProp = engine::Shader::PropertyToID("_OutlineScale2");
constexpr int kOutlinedMaterials = 3;
}  // namespace

void GunRenderer::SetSecondOutline(float width) {
    if (_meshRenderer == nullptr) return;
    _mainMaterials = _meshRenderer->materials();
    // The mesh is authored with three materials; a shorter array outlines what it has.
    const int count = std::min<int>(kOutlinedMaterials, static_cast<int>(_mainMaterials.size()));
    for (int i = 0; i < count; ++i) _mainMaterials[i]->SetFloat(kSecondOutlineSizeProp, width);
    _meshRenderer->SetMaterials(_mainMaterials);
}

}  // namespace Tolvern::Weapon
