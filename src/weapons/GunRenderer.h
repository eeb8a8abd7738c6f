#pragma once
#include <memory>
#include <vector>

#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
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

    // Materials 0 and 2 take the team's pour colours; all three the default outline and the
    // second outline colour; the second outline ends off.
    void SetTeamColor(::Tolvern::Team team);
    // Second outline at `_secondOutlineScale` on materials 0..2.
    void SetSelected() { SetSecondOutline(_secondOutlineScale); }
    // Second outline off.
    void SetUnSelected() { SetSecondOutline(0.0f); }

private:
    void SetSecondOutline(float width);
};

// A point that trails its shooter's rotation: each frame it undoes whatever turn its parent
// gave it and closes about three frame times of the gap to the shooter's rotation.
class GunTargetPoint : public engine::Behaviour {
public:
    engine::Transform* _shooterTransform = nullptr;  // scene value

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _previousRotation;  // Euler angles, degrees
};

}  // namespace Tolvern::Weapon
