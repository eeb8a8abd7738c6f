/*
 * Runs a burst of cups that pop out, coast to a stop, home in on a target and shrink away. The
 * child objects are gathered once and reused: Shoot asks for the appear sound and schedules
 * StartFlight, which resets them, and FixedUpdate then moves them one by one through StepCup. The
 * cups share the hide pitch and the flags that limit the fly sound and the finish event to one per
 * flight.
 */
#include "economy/heroway/CupParticles.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

void CupParticles::Awake() {
    _cupPhysics.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        CupPhysic cup;
        cup.RectTransform = child;
        cup.Trail = child->gameObject()->GetComponent<engine::TrailRenderer>();
        engine::Vector2 d = engine::Random::insideUnitCircle();
        // A near-zero random vector has no usable direction, so such a cup stays at the origin and
        // only spins until it homes in.
        cup.Direction = d.magnitude() <= 1e-5f ? engine::Vector2(0, 0) : d.normalized();
        cup.DefaultScale = child->localScale();
        cup.RotationSign = engine::Random::Range(-1, 1);
        cup.Speed = static_cast<float>(engine::Random::Range(100, 250));
        child->gameObject()->SetActive(false);
        _cupPhysics.push_back(cup);
    }
}

void CupParticles::Shoot() {
    _isNeedPlayCupSound = true;
    Invoke("StartFlight", [this] { StartFlight(); }, kStartDelay);
}

// Direction, rotation sign and default scale stay as Awake set them; only the speed is drawn anew.
void CupParticles::StartFlight() {
    const engine::Vector3 origin = transform()->position();
    for (CupPhysic& cup : _cupPhysics) {
        cup.RectTransform->SetPosition(origin);
        cup.Speed = static_cast<float>(engine::Random::Range(140, 220));
        cup.LerpTime = 0;
        cup.TweenTime = 0;
        cup.RectTransform->gameObject()->SetActive(true);
        cup.IsTweening = true;
        cup.IsGoSmall = false;
        cup.IsMoving = true;
        cup.Stopped = false;
        cup.PassedHide = false;
        if (cup.Trail) cup.Trail->emitting = false;
    }
    _pitch = 1;
    _isFinishActionInvoked = false;
    _isFlying = false;
    _isFlySoundPlayed = false;
}

void CupParticles::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (_isNeedPlayCupSound) {
        _isNeedPlayCupSound = false;
        if (_sounds) _sounds->PlayCupAppear();
    }
    for (CupPhysic& cup : _cupPhysics) StepCup(cup, dt);
}

// A cup starting at speed 150 loses 300 per second and stops after about 0.5 s. Homing then runs
// at 3 per second, so it arrives about 0.33 s later and is hidden at 1.5, about 0.5 s after
// stopping.
void CupParticles::StepCup(CupPhysic& cup, float dt) {
    engine::Transform* t = cup.RectTransform;
    if (cup.IsTweening) {
        cup.TweenTime += dt * 3.5f;
        // The pop lasts about 0.29 s, shorter than the slowest cup's coasting, so it does not
        // fight the shrink for the scale.
        t->SetLocalScale(cup.DefaultScale * TavrinTween::TTween::OutBack(std::min(cup.TweenTime, 1.0f), 5));
        if (cup.TweenTime >= 1) cup.IsTweening = false;
    }
    if (!cup.IsMoving) return;
    if (cup.Speed > 0) {
        _isFlying = true;
        t->SetPosition(t->position() + engine::Vector3(cup.Direction.x, cup.Direction.y, 0) * (dt * cup.Speed));
        const float turn = static_cast<float>(cup.RotationSign) * cup.Speed * dt;
        cup.Speed = std::max(cup.Speed - dt * 300, 0.0f);
        t->SetLocalEulerAngles(t->localEulerAngles() + engine::Vector3(0, 0, turn));
        if (t->childCount() > 0) {
            engine::Transform* shine = t->GetChild(0);
            engine::Vector3 p = shine->localPosition();
            p.x += _shineSpeed;
            shine->SetLocalPosition(p.x > 250 ? engine::Vector3(-300, 0, 0) : p);
        }
        return;
    }
    if (cup.Trail) cup.Trail->emitting = true;
    if (!cup.Stopped) {
        cup.Stopped = true;
        if (!_isFlySoundPlayed) {
            _isFlySoundPlayed = true;
            if (_sounds) _sounds->PlayCupFly();
        }
        // The start pose is taken once, since blending from the moving pose would bend the timing.
        cup.StartLerpPosition = t->position();
        cup.StartLerpLocalEuler = t->localEulerAngles();
    }
    cup.LerpTime += dt * 3;
    const float k = engine::Mathf::Clamp01(cup.LerpTime);
    // Reading the target on each step lets the cups follow it if it moves.
    const engine::Vector3 target = _moveTo ? _moveTo->position() : transform()->position();
    t->SetPosition(engine::Vector3::Lerp(cup.StartLerpPosition, target, k));
    t->SetLocalEulerAngles(engine::Vector3::Lerp(cup.StartLerpLocalEuler, engine::Vector3(0, 0, 0), k));
    if (cup.LerpTime >= 1 && !_isFinishActionInvoked) {
        _isFinishActionInvoked = true;
        OnCoinFinishFly.Raise(false);
    }
    if (cup.LerpTime >= 1.1f) {
        cup.IsGoSmall = true;
        // The scale falls from 1.4 at 1.1 to about 0.28 at 1.5, where the cup is switched off
        // before it could turn negative.
        const float s = 1.4f * (1 - 2 * std::min(cup.LerpTime - 1.1f, 1.0f));
        t->SetLocalScale({s, s, s});
        if (!cup.PassedHide) {
            cup.PassedHide = true;
            if (_sounds) _sounds->PlayCupHide(_pitch);
            _pitch += 0.01f;
        }
    }
    if (cup.LerpTime >= 1.5f) {
        t->gameObject()->SetActive(false);
        cup.IsMoving = false;
        // Other cups may still be moving, so the flag drops only when the last one lands.
        _isFlying = std::any_of(_cupPhysics.begin(), _cupPhysics.end(), [](const CupPhysic& c) { return c.IsMoving; });
    }
}

}  // namespace Tolvern
