#pragma once
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {

// The bar over a loot box: its fill is the health left, and it turns to face the camera after
// every frame's updates.
class RBBoxHealthBar : public engine::Behaviour {
public:
    static inline const int kFillAmountId = engine::Shader::PropertyToID("_FillAmount");

    // --- template values
    engine::Transform* _transform = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
    // None: the level camera's, taken when the bar is enabled.
    engine::Transform* _cameraTransform = nullptr;

    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void LateUpdate() override;

protected:
    void OnEnable() override;
};

}  // namespace Tolvern
