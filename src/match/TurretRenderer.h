#pragma once
#include "core/Team.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

namespace Tolvern {

// A turret's colours: the body and the paint inside take the owner's colours (the death paint
// colour while neutral), the outline marks the player's target, and hits flash it white.
class TurretRenderer : public engine::Behaviour {
public:
    // --- template values
    engine::Renderer* _paintRenderer = nullptr;
    // Body; material 2 is the glass.
    engine::Renderer* _mainRenderer = nullptr;
    // Leg.
    engine::Renderer* _nijkaRenderer = nullptr;
    float _secondOutlineScale = 4.2f;
    float _secondOutlineNojkaScale = 9.4f;
    float _glassSelectGlowPower = 1.23f;
    float _glassDefaultGlowPower = 2;

    static inline const int kColorId = engine::Shader::PropertyToID("_Color");
    static inline const int kUpColorId = engine::Shader::PropertyToID("_UpColor");
    static inline const int kEdgrColorId = engine::Shader::PropertyToID("_EdgrColor");
    static inline const int kOutlineColorId = engine::Shader::PropertyToID("_OutlineColor");
    static inline const int kOutlineScale2Id = engine::Shader::PropertyToID("_OutlineScale2");
    static inline const int kOutlineColor2Id = engine::Shader::PropertyToID("_OutlineColor2");
    static inline const int kGlowColorId = engine::Shader::PropertyToID("_GlowColor");
    static inline const int kGlowPowerId = engine::Shader::PropertyToID("_GlowPower");
    static inline const int kFlashId = engine::Shader::PropertyToID("_Flash");

    void InitMaterials();
    void SetNeutralColor();
    void SetColor(::Tolvern::Team team);
    void SetLiquidColor(engine::Color head, engine::Color up, engine::Color edge);
    void SelectState(bool selected);
    void SetSelected() { SelectState(true); }
    void SetUnSelected() { SelectState(false); }
    void SetFlashAmount(float value);

protected:
    void Awake() override;
};

}  // namespace Tolvern
