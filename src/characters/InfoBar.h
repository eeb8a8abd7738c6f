#pragma once
#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

// The bar over a character: name, flag, health, weapon recharge and the MVP badge. It tilts
// toward the level camera and keeps a fixed yaw.
class InfoBar : public engine::Behaviour {
public:
    engine::Transform* _cameraTransform = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Vector3 _targetRotation{0, 0, 0};
    // --- template values
    engine::MeshRenderer* _flagRenderer = nullptr;
    engine::MeshRenderer* _barRenderer = nullptr;
    engine::Text* _playerName = nullptr;
    engine::Text* _healthText = nullptr;
    engine::Transform* _nameAndFlagTransform = nullptr;
    static inline const int _flagTextureProp = engine::Shader::PropertyToID("_FlagTex");
    static inline const int _fillColorProp = engine::Shader::PropertyToID("_FillColor");
    static inline const int _fillAmountProp = engine::Shader::PropertyToID("_FillAmount");
    float _flashSpeed = 1;  // not used
    engine::GameObject* _mvp = nullptr;
    bool _isMVP = false;
    engine::MeshRenderer* _rechargeRenderer = nullptr;

    void SetName(const std::string& name);
    // The flag material takes the sprite's texture when it has one; the sprite shown is kept.
    void SetFlag(const engine::Sprite* flag);
    const engine::Sprite* ShownFlag() const { return _shownFlag; }
    // Bound by the template to the character's team event.
    void SetTeam(Team team);
    void SetFillAmount(float amount);
    void SetHeathAmount(int amount);
    void ResetUI(float current, float max);
    void EnableMVP();
    void DisableMVP();
    void ShowRechargeField();
    void HideRechargeField();
    void SetRechargeAmount(float amount);

    void SetBarColor() {}
    void FlashMedium() {}
    void EnableFlash() {}
    void FlashLow() {}
    void StopFlash() {}
    static float GetCos(float t);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    const engine::Sprite* _shownFlag = nullptr;
};

}  // namespace Tolvern
