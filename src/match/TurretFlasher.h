#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class TurretRenderer;

// A hit's bounce (and, for a drain, a white flash). Enabled exactly while a flash runs; flash
// starts are rate-limited and skipped off screen.
class TurretFlasher : public engine::Behaviour {
public:
    // --- template values
    TurretRenderer* _turretRenderer = nullptr;
    engine::Transform* _baseTransform = nullptr;
    engine::Vector3 _flashScale{1.2f, 1.2f, 1.2f};
    float _flashPhase = 0.5f;
    float _flashDuration = 0.25f;
    float _maxFrequency = 0.25f;
    float _flashYFactor = 4.3f;

    void SetDefaultPosition(engine::Vector3 position);
    void Flash(engine::Vector3 position, bool onlyScale);
    void Flasher(float byAmount);
    void StartFlash();
    void DisableFlash();
    float FlashAmount() const { return _flashAmount; }

    void Update() override;

protected:
    void Awake() override;

private:
    float _lastSlashTime = 0;
    float _flashAmount = 0;
    bool _onlyScale = false;
    engine::Vector3 _defaultPosition;
    engine::Vector3 _flashPosition;
};

}  // namespace Tolvern
