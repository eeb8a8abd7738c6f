/*
 * Bounces the turret's base by scaling and shifting it, and drives the flash value of the
 * renderer. Flash and StartFlash enable the component, Update carries _flashAmount from 0 to 1,
 * and reaching 1 disables it again. SetDefaultPosition has to come first, because each update
 * places the base relative to the stored positions.
 */
#include "match/TurretFlasher.h"

#include <algorithm>

#include "core/Ext.h"
#include "core/Tween/TTween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/TurretRenderer.h"
#include "ui/CamerasController.h"

namespace Tolvern {

void TurretFlasher::Awake() {
    _lastSlashTime = engine::Time::time();
}

void TurretFlasher::SetDefaultPosition(engine::Vector3 position) {
    _defaultPosition = position;
    // With the default values the offset is 4.3 * 0.2 = 0.86 upwards.
    _flashPosition = position + engine::Vector3::up * (_flashYFactor * (_flashScale.y - 1.0f));
}

void TurretFlasher::Flash(engine::Vector3 position, bool onlyScale) {
    if (enabled()) return;
    const float now = engine::Time::time();
    // _maxFrequency acts as the least gap in seconds between two accepted calls.
    if (now - _lastSlashTime < _maxFrequency) return;
    const engine::Camera* camera = CamerasController::GetLevelCamera();
    if (camera != nullptr && Common::Ext::IsPointInViewport(camera, position)) {
        _onlyScale = onlyScale;
        _flashAmount = 0;
        SetEnabled(true);
    }
    // Stamped for an off-screen hit too, so that hit also delays the next flash.
    _lastSlashTime = now;
}

void TurretFlasher::Flasher(float byAmount) {
    Flash(_baseTransform ? _baseTransform->position() : transform()->position(), byAmount > 0);
}

void TurretFlasher::StartFlash() {
    // Skips the gap and viewport tests and keeps the _onlyScale of the last accepted Flash.
    _flashAmount = 0;
    SetEnabled(true);
}

void TurretFlasher::DisableFlash() {
    SetEnabled(false);
    if (_baseTransform) _baseTransform->SetPosition(_defaultPosition);
    if (_turretRenderer) _turretRenderer->SetFlashAmount(0);
}

void TurretFlasher::Update() {
    _flashAmount = _flashDuration > 0 ? std::min(_flashAmount + engine::Time::deltaTime() / _flashDuration, 1.0f) : 1.0f;
    const float s = TavrinTween::TTween::JumpSine(_flashAmount);
    if (_baseTransform) {
        _baseTransform->SetLocalScale(engine::Vector3::one + (_flashScale - engine::Vector3::one) * s);
        _baseTransform->SetPosition(_defaultPosition + (_flashPosition - _defaultPosition) * s);
    }
    // With the defaults the flash value is 1 for the first 0.125 seconds of the bounce.
    if (!_onlyScale && _turretRenderer) _turretRenderer->SetFlashAmount(_flashAmount <= _flashPhase ? 1.0f : 0.0f);
    if (_flashAmount >= 1.0f) {
        SetEnabled(false);
        if (_turretRenderer) _turretRenderer->SetFlashAmount(0);
    }
}

}  // namespace Tolvern
