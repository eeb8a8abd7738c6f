#pragma once
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IAim.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Tolvern::Weapon {

// The player's aim cone of the shotgun and the big blobber, drawn by a shader from the
// character's position, forward direction and the gun's aim radius.
class ShotGunAim : public engine::Behaviour, public IGunAim {
public:
    static inline const int _directionProp = engine::Shader::PropertyToID("_Direction");
    static inline const int _positionProp = engine::Shader::PropertyToID("_Centre");
    static inline const int _radiusProp = engine::Shader::PropertyToID("_Radius");

    // --- scene values
    engine::MeshRenderer* _aimRenderer = nullptr;
    engine::Transform* _aimTransform = nullptr;
    engine::GameObject* _aim = nullptr;  // shown while aiming
    // The character whose cone is drawn; the player's linker sets it.
    engine::Transform* character = nullptr;

    void ShowAim() override;
    void UpdateAim() override;
    void HideAim() override;
    void SetAimRadius(float aimRadius);
    void UpdatePositionAndDirection(engine::Vector3 position, engine::Vector3 direction);
};

}  // namespace Tolvern::Weapon
