#pragma once
#include <memory>
#include <vector>

#include "core/Team.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Tolvern::Weapon {

// A gun mesh with three materials whose second outline marks the gun the player targets.
class GunRenderer : public engine::Behaviour {
public:
    // --- template values
    engine::MeshRenderer* _meshRenderer = nullptr;
    std::vector<std::shared_ptr<engine::Material>> _mainMaterials;  // as last read
    float _mainDefaultOutlineScale = 0.33f;
    float _secondOutlineScale = 1.0f;

    // Second outline at `_secondOutlineScale` on materials 0..2.
    void SetSelected() { SetSecondOutline(_secondOutlineScale); }
    // Second outline off.
    void SetUnSelected() { SetSecondOutline(0.0f); }

private:
    void SetSecondOutline(float width);
};

}  // namespace Tolvern::Weapon
