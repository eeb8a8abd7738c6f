#pragma once
#include "engine/haptics/Haptics.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The game's haptics: one static call per game event, each a device preset, played only when
// the controller has started and is on, the player's vibration setting is on and the device
// has haptics.
class VibrationController : public engine::Behaviour {
public:
    // --- scene values
    bool _isEnabled = true;

    // The started controller, or null.
    static VibrationController* _();

    static void VibrateDive();
    static void VibrateHitEnemy();
    static void VibrateShort();
    static void VibrateKillEnemy();
    static void VibrateKillPlayer();
    static void VibrateExplosion();
    static void VibrateVictory();
    static void VibrateDefeat();
    static void VibrateTurret();
    static void VibrateAimEnemy();
    // Plays the preset when the controller, the player's setting and the device allow it.
    static void TryPlayPreset(engine::HapticPreset preset);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Tolvern
