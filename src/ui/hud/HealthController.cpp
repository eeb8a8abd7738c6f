/*
 * Drives a two-layer health bar as a small state machine. A hit lowers the health at once and sets
 * the goal, the trail's start time and the running flag; the per-frame step then moves the two
 * fills toward that goal and recolours them. Restoring the health stops the motion and refills
 * both layers.
 */
#include "ui/hud/HealthController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/storage/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace Tolvern {

namespace {
float Round4(float v) { return static_cast<float>(engine::RoundHalfEven(static_cast<double>(v) * 10000.0) / 10000.0); }
}  // namespace

void HealthController::Awake() { Restore(); }

void HealthController::Restore() {
    _health = _maxHealth;
    _running = false;
    if (_fastFrame) _fastFrame->fillAmount = 1;
    if (_slowFrame) _slowFrame->fillAmount = 1;
    UpdateColors();
}

void HealthController::UpdateColors() {
    if (!_fastFrame) return;
    engine::Color c = _gradient.Evaluate(_fastFrame->fillAmount);
    _fastFrame->color = c;
    if (_slowFrame) {
        c.a = 0.5f;
        _slowFrame->color = c;
    }
}

void HealthController::Hit(float d) {
    // The exact comparison works because the clamp below leaves precisely 0.
    if (_health == 0) return;
    const float before = _health;
    _health = std::max(_health - d, 0.0f);
    // A new routine from the health before the hit: no delay while a trail still runs.
    _target = _health / _maxHealth;
    frameRounded = Round4(_slowFrame ? _slowFrame->fillAmount : 1);
    healthRounded = Round4(before / _maxHealth);
    // Four-decimal rounding keeps float noise from passing for a running trail. With 70 of 100
    // health left, a trail at 0.85 gives no delay, while one resting at 0.7 gives half a second.
    _delayEnd = engine::Time::time() + (frameRounded > healthRounded ? 0 : kTrailDelay);
    _running = true;
}

void HealthController::Update() {
    if (engine::Application::isDebugBuild) {
        if (engine::Input::GetKeyDown(engine::KeyCode::A)) Restore();
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Hit(kTestHit);
    }
    Step(engine::Time::deltaTime());
}

void HealthController::Step(float delta) {
    if (!_running || !_slowFrame || !_fastFrame) return;
    // The trail has reached the health: the routine ends, quietly.
    if (_slowFrame->fillAmount <= _target) {
        _running = false;
        return;
    }
    _fastFrame->fillAmount = engine::Mathf::MoveTowards(_fastFrame->fillAmount, _target, delta);
    UpdateColors();
    // The fast fill has the higher speed, so it arrives no later than the trail that ends the
    // routine.
    if (engine::Time::time() >= _delayEnd)
        _slowFrame->fillAmount = engine::Mathf::MoveTowards(_slowFrame->fillAmount, _target, kTrailSpeed * delta);
    _target = _health / _maxHealth;
}

}  // namespace Tolvern
