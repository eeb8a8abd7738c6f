#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class CharacterRenderer;

// The hit flash: a short squash of the model and a white flash of its materials. A flash
// cannot restart within `_maxFrequency` of its start.
class CharacterFlasher : public engine::Behaviour {
public:
    // --- template values
    CharacterRenderer* _characterRenderer = nullptr;
    engine::Transform* _characterTransform = nullptr;
    engine::Vector3 _flashScale{1, 1, 1};
    float _flashPhase = 0.5f;
    float _flashDuration = 0.25f;
    float _maxFrequency = 0.25f;

    // --- state
    float _lastSlashTime = 0;
    float _flashAmount = 0;  // progress 0..1
    bool _isFlashing = false;
    float _scaleAmount = 0;

    // Bound by the template to the character's damage event.
    void Flash(bool withVibarate);
    // Damage was disabled: the flash stops where it is (the scale stays as last set).
    void DisableFlash();
    bool IsFlashing() const { return _isFlashing; }

    void Awake() override;
    void Update() override;
};

}  // namespace Tolvern
