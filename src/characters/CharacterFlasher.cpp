/*
 * Runs the hit flash as a timer: Flash arms it, Update advances it and writes scale and whiteness
 * each frame, and DisableFlash cuts it short.
 */
#include "characters/CharacterFlasher.h"

#include <algorithm>

#include "characters/CharacterRenderer.h"
#include "core/Tween/TTween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/haptics/VibrationController.h"

namespace Tolvern {

// Counts as a flash start, so requests in the first `_maxFrequency` seconds after waking are
// refused.
void CharacterFlasher::Awake() { _lastSlashTime = engine::Time::time(); }

void CharacterFlasher::Flash(bool withVibarate) {
    float now = engine::Time::time();
    if (_isFlashing || now - _lastSlashTime < _maxFrequency) return;
    _lastSlashTime = now;
    _flashAmount = 0;
    _isFlashing = true;
    if (withVibarate) VibrationController::VibrateHitEnemy();
}

void CharacterFlasher::Update() {
    if (!_isFlashing) return;
    _flashAmount = std::min(_flashAmount + engine::Time::deltaTime() / _flashDuration, 1.0f);
    _scaleAmount = TavrinTween::TTween::JumpSine(_flashAmount);
    const engine::Vector3 one(1, 1, 1);
    if (_characterTransform) _characterTransform->SetLocalScale(one + (_flashScale - one) * _scaleAmount);
    // White is on or off, never blended: with a phase of 0.5 and a duration of 0.25 it lasts about
    // 0.125 seconds.
    if (_characterRenderer) _characterRenderer->SetFlashAmount(_flashAmount <= _flashPhase ? 1.0f : 0.0f);
    if (_flashAmount >= 1.0f) {
        _isFlashing = false;
        // Needed when `_flashPhase` is 1 or more, since the line above would then leave the model
        // white.
        if (_characterRenderer) _characterRenderer->SetFlashAmount(0);
    }
}

void CharacterFlasher::DisableFlash() {
    _isFlashing = false;
    _scaleAmount = 0;
    if (_characterRenderer) _characterRenderer->SetFlashAmount(0);
}

}  // namespace Tolvern
