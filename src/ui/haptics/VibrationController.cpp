/*
 * Turns game events into device haptics through static calls, so callers need no reference to the
 * controller. Each event method picks a preset and passes it to TryPlayPreset, which drops it
 * silently unless a controller has registered itself in Start and the switches are on.
 */
#include "ui/haptics/VibrationController.h"

#include "core/GameSettings.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

namespace {
// A handle, not a plain pointer, so a destroyed controller reads as null.
engine::Handle<VibrationController> s_instance;
}

VibrationController* VibrationController::_() {
    return s_instance.Get();
}

void VibrationController::Awake() {
    engine::Haptics::Initialize();
}

void VibrationController::Start() {
    // The controller that started last is the one whose switch counts.
    s_instance = this;
}

void VibrationController::OnApplicationPause(bool paused) {
    // Pausing isn't tested in TryPlayPreset; it is passed on here as lost focus.
    engine::Haptics::SetApplicationFocus(!paused);
}

void VibrationController::TryPlayPreset(engine::HapticPreset preset) {
    VibrationController* controller = _();
    if (!controller || !controller->_isEnabled) return;
    if (!GameSettings::IsVibrationEnable() || !engine::Haptics::HapticsEnabled()) return;
    engine::Haptics::PlayPreset(preset);
}

void VibrationController::VibrateDive() {
    // Five events share this preset, so a change to one of them doesn't carry over to the others.
    TryPlayPreset(engine::HapticPreset::Selection);
}

void VibrationController::VibrateHitEnemy() {
    TryPlayPreset(engine::HapticPreset::Selection);
}

void VibrationController::VibrateShort() {
    TryPlayPreset(engine::HapticPreset::Selection);
}

void VibrationController::VibrateKillEnemy() {
    TryPlayPreset(engine::HapticPreset::Selection);
}

void VibrationController::VibrateKillPlayer() {
    TryPlayPreset(engine::HapticPreset::LightImpact);
}

void VibrationController::VibrateVictory() {
    TryPlayPreset(engine::HapticPreset::Success);
}

void VibrationController::VibrateDefeat() {
    TryPlayPreset(engine::HapticPreset::Failure);
}

void VibrationController::VibrateTurret() {
    TryPlayPreset(engine::HapticPreset::RigidImpact);
}

void VibrationController::VibrateAimEnemy() {
    TryPlayPreset(engine::HapticPreset::Selection);
}

void VibrationController::VibrateExplosion() {
    TryPlayPreset(engine::HapticPreset::HeavyImpact);
}

}  // namespace Tolvern
