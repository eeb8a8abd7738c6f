#pragma once
#include <memory>
#include <vector>

#include "core/Team.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "paint/IRenderer.h"

namespace engine {
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Tolvern {

// A character's look: team colours on the bag and the liquid, outlines, the glass highlight
// when the player aims at it, and the hit flash.
class CharacterRenderer : public engine::Behaviour, public Paint::IRenderer {
public:
    // --- template values
    engine::SkinnedMeshRenderer* _bodyRenderer = nullptr;
    engine::SkinnedMeshRenderer* _bagRenderer = nullptr;
    engine::SkinnedMeshRenderer* _headRenderer = nullptr;
    engine::MeshRenderer* _liquidRenderer = nullptr;

    static inline const int _colorProp = engine::Shader::PropertyToID("_Color");
    static inline const int _outineSizeProp = engine::Shader::PropertyToID("_OutlineScale");
    static inline const int _secondOutlineSizeProp = engine::Shader::PropertyToID("_OutlineScale2");
    static inline const int _flashProp = engine::Shader::PropertyToID("_Flash");
    static inline const int _glowColorProp = engine::Shader::PropertyToID("_GlowColor");
    static inline const int _glowPowerProp = engine::Shader::PropertyToID("_GlowPower");

    std::vector<std::shared_ptr<engine::Material>> _headMaterials;
    float _defaultOutlineScale = 0.07f;
    float _glassSelectGlowPower = 1.73f;
    float _glassDefaultGlowPower = 3.02f;
    float _secondOutlineScale = 0.3f;

    // --- the worn skins
    engine::SkinnedMeshRenderer* _bodySkinRenderer = nullptr;
    engine::SkinnedMeshRenderer* _headSkinRenderer = nullptr;
    bool _hasBodySkin = false;
    bool _hasHeadSkin = false;
    int _bodySkinMaterialsCount = 0;
    int _headSkinMaterialsCount = 0;

    void UpdateTeamColor(Team team);
    void SetSelected();
    void SetUnSelected();
    void SetFlashAmount(float amount);
    void SetBodySkinRenderer(engine::SkinnedMeshRenderer* renderer);
    void SetHeadSkinRenderer(engine::SkinnedMeshRenderer* renderer);

private:
    void SetGlass(const engine::Color& color, float power);
    // On the bag and on every material of the worn skins.
    void SetOutline(int prop, float value);
};

}  // namespace Tolvern
