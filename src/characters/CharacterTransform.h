#pragma once
#include "characters/ICachedTransform.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "ui/IOnValueChanged.h"

namespace Tolvern {

// A character's transform with its horizontal speed. The speed is the last frame's horizontal
// displacement times 10, not divided by the frame time: every speed threshold of the player
// and bot states was tuned on this measure, so it depends on the frame rate (at 60 frames per
// second a value of 1 is 6 units per second).
class CharacterTransform : public engine::Behaviour, public ICachedTransform, public IOnValueChanged {
public:
    engine::Transform* _transform = nullptr;
    engine::Vector3 _previousPosition{0, 0, 0};
    float VelocityMagnitude = 0;
    engine::Vector3 Velocity{0, 0, 0};

    engine::Transform* Transform() override { return _transform; }
    void AddPosition(engine::Vector3 direction);
    void SetScale(engine::Vector3 scale);
    void SetScale(float scale);
    void OnValueChanged(float scale) override { SetScale(scale); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace Tolvern
