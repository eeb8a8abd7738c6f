/*
 * Animates a hit flash. Flash and StartFlash just reset the progress and set the running flag;
 * Update then carries the progress from 0 to 1, deriving the scale and the material's flash value
 * from it, and clears both flag and flash at the end.
 */
#include "match/RBBoxFlasher.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/haptics/VibrationController.h"

namespace Tolvern {

void RBBoxFlasher::Awake() {
    _lastSlashTime = engine::Time::time();
}

void RBBoxFlasher::Flash(bool withVibarate) {
    if (_isFlashing) return;
    const float now = engine::Time::time();
    // A refused call leaves _lastSlashTime alone, so rapid hits cannot keep postponing the next
    // flash.
    if (now - _lastSlashTime < _maxFrequency) return;
    _lastSlashTime = now;
    _flashAmount = 0;
    _isFlashing = true;
    if (withVibarate) VibrationController::VibrateHitEnemy();
}

void RBBoxFlasher::StartFlash() {
    _flashAmount = 0;
    _isFlashing = true;
}

void RBBoxFlasher::DisableFlash() {
    _isFlashing = false;
    _scaleAmount = 0;
    SetFlash(0);
}

void RBBoxFlasher::SetFlash(float value) {
    if (!_boxRenderer) return;
    if (auto material = _boxRenderer->material()) material->SetFloat(kFlashId, value);
}

void RBBoxFlasher::Update() {
    if (!_isFlashing) return;
    // With a duration of 0.25, a 0.05 second frame adds 0.2. A duration of 0 finishes in one
    // update instead of dividing by zero.
    _flashAmount = _flashDuration > 0 ? std::min(_flashAmount + engine::Time::deltaTime() / _flashDuration, 1.0f) : 1.0f;
    _scaleAmount = TavrinTween::TTween::JumpSine(_flashAmount);
    if (_boxTransform)
        _boxTransform->SetLocalScale(engine::Vector3::one + (_flashScale - engine::Vector3::one) * _scaleAmount);
    SetFlash(_flashAmount <= _flashPhase ? 1.0f : 0.0f);
    if (_flashAmount >= 1.0f) {
        _isFlashing = false;
        // Needed when _flashPhase is 1 or more, as the flash would otherwise stay on after the
        // last step.
        SetFlash(0);
    }
}

}  // namespace Tolvern
