#pragma once
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace Tolvern {

// A loot box's hit flash: a scale bump with the flash colour in its first part. Flash starts
// are at least `_maxFrequency` seconds of game time apart, counted from the component's
// creation too.
class RBBoxFlasher : public engine::Behaviour {
public:
    static inline const int kFlashId = engine::Shader::PropertyToID("_Flash");

    // --- template values
    engine::Renderer* _boxRenderer = nullptr;
    engine::Transform* _boxTransform = nullptr;
    engine::Vector3 _flashScale{1.2f, 1.2f, 1.2f};
    float _flashPhase = 0.5f;
    float _flashDuration = 0.25f;
    float _maxFrequency = 0.25f;

    // Nothing while a flash runs or too soon after the last start.
    void Flash(bool withVibarate);
    // A flash without the checks of Flash.
    void StartFlash();
    void DisableFlash();
    bool IsFlashing() const { return _isFlashing; }

    void Update() override;

protected:
    void Awake() override;

private:
    void SetFlash(float value);
    float _lastSlashTime = 0;
    float _flashAmount = 0;
    bool _isFlashing = false;
    float _scaleAmount = 0;
};

}  // namespace Tolvern
