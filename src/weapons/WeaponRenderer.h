#pragma once
// The gun renderers: each writes its owner's team colours and the selection outline width into
// the render materials of the meshes its template names. They are reached only through the
// gun's scene-bound events (team set, selected, unselected).
#include <vector>

#include "core/Team.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class MeshRenderer;
}

namespace Tolvern::Weapon {

class WeaponRenderer : public engine::Behaviour {
public:
    static inline const int _colorProp = engine::Shader::PropertyToID("_Color");
    static inline const int _upHeadColorProp = engine::Shader::PropertyToID("_UpColor");
    static inline const int _edgeColorProp = engine::Shader::PropertyToID("_EdgrColor");
    static inline const int _selectOutlineScaleProp = engine::Shader::PropertyToID("_OutlineScale2");

    virtual void SetTeamColor(::Tolvern::Team team) = 0;
    virtual void SetSelected() = 0;
    virtual void SetUnSelected() = 0;
};

class CommonGunRenderer : public WeaponRenderer {
public:
    engine::MeshRenderer* _mainRenderer = nullptr;
    engine::MeshRenderer* _liquidRenderer = nullptr;
    float _selectOutlineScale = 0.12f;
    void SetTeamColor(::Tolvern::Team team) override;
    void SetSelected() override;
    void SetUnSelected() override;
};

class MachineGunRenderer : public WeaponRenderer {
public:
    engine::MeshRenderer* _mainRenderer = nullptr;
    engine::MeshRenderer* _barrelRenderer = nullptr;
    engine::MeshRenderer* _liquidRenderer = nullptr;
    float _selectOutlineMainScale = 1;
    float _selectOutlineBarrelScale = 1;
    void SetTeamColor(::Tolvern::Team team) override;
    void SetSelected() override;
    void SetUnSelected() override;
};

// Its main renderer has two materials: the body (first) and the liquid (second).
class PistolRenderer : public WeaponRenderer {
public:
    engine::MeshRenderer* _mainRenderer = nullptr;
    float _selectOutlineMainScale = 1;
    float _selectOutlineLiquidScale = 1;
    void SetTeamColor(::Tolvern::Team team) override;
    void SetSelected() override;
    void SetUnSelected() override;
};

// Colours liquid renderers 0 and 1.
class ShotGunRenderer : public WeaponRenderer {
public:
    engine::MeshRenderer* _mainRenderer = nullptr;
    std::vector<engine::MeshRenderer*> _liquidRenderer;
    float _selectOutlineScale = 0.12f;
    void SetTeamColor(::Tolvern::Team team) override;
    void SetSelected() override;
    void SetUnSelected() override;
};

// Colours liquid renderers 0 to 4.
class GrenadeGunRenderer : public WeaponRenderer {
public:
    engine::MeshRenderer* _mainRenderer = nullptr;
    std::vector<engine::MeshRenderer*> _liquidRenderer;
    float _selectOutlineScale = 0.12f;
    void SetTeamColor(::Tolvern::Team team) override;
    void SetSelected() override;
    void SetUnSelected() override;
};

class BigBlobberRenderer : public WeaponRenderer {
public:
    engine::MeshRenderer* _mainRenderer = nullptr;
    engine::MeshRenderer* _liquidRenderer = nullptr;
    float _selectOutlineScale = 0.12f;
    void SetTeamColor(::Tolvern::Team team) override;
    void SetSelected() override;
    void SetUnSelected() override;
};

// Setting the team colour also clears the selection outline.
class AutomaticGrenadeGunRenderer : public WeaponRenderer {
public:
    std::vector<engine::MeshRenderer*> _mainRenderers;
    float _selectOutlineScale = 0.12f;
    void SetTeamColor(::Tolvern::Team team) override;
    void SetSelected() override;
    void SetUnSelected() override;
};

}  // namespace Tolvern::Weapon
