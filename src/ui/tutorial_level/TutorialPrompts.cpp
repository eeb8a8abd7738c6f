/*
 * Animates the tutorial level's prompts: a finger icon that presses and lifts, the labels and
 * finger paths for each stage, and a bobbing arrow. Stage names select a show or hide method,
 * which sets up the finger and raises a flag; TutorialUI::Update then moves or replays the finger
 * while that flag is up. The finger eases its own press, and the UI waits for its fully pressed or
 * fully released state before going on.
 */
#include "ui/tutorial_level/TutorialPrompts.h"

#include <algorithm>
#include <cmath>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

namespace {
constexpr float kPi = 3.14159265f;
}

void Finger::TouchAmountUpdated() {
    // The pose is worked out from the touch amount alone, so it can be set at any point: an amount
    // of 0.5 eases to 0.5 and gives 0.95 of the default scale.
    const float e = engine::Mathf::Clamp01(TavrinTween::TTween::InOutSine(_touchAmount));
    if (_fingerIconTransform) _fingerIconTransform->transform()->SetLocalEulerAngles(_touchIconRotation * e);
    if (_fingerShadowTransform) {
        _fingerShadowTransform->anchoredPosition = _defaultShadowPosition + (_touchShadowPosition - _defaultShadowPosition) * e;
        _fingerShadowTransform->transform()->SetLocalEulerAngles(_touchShadowRotation * e);
    }
    if (_fingerRectTransform) _fingerRectTransform->transform()->SetLocalScale(_defaultScale * (1 - 0.1f * e));
    // Comparing floats exactly works here because Update clamps the amount to precisely 0 or 1 at
    // the ends.
    if (_touchAmount == 0) _isRealese = true;
    if (_touchAmount == 1) _isTouch = true;
}

void Finger::SetDeafult() {
    _touchAmount = 0;
    _isTouching = false;
    _isRealese = true;
    _isTouch = false;
    TouchAmountUpdated();
}

void Finger::SetTouch() {
    _touchAmount = 1;
    _isTouching = true;
    _isRealese = false;
    _isTouch = true;
    TouchAmountUpdated();
}

void Finger::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (_isTouching && _touchAmount < 1) {
        _touchAmount = std::min(_touchAmount + dt * _touchSpeed, 1.0f);
        TouchAmountUpdated();
    } else if (!_isTouching && _touchAmount > 0) {
        _touchAmount = std::max(_touchAmount - dt * _touchSpeed, 0.0f);
        TouchAmountUpdated();
    }
    // The pause is counted only while the finger rests fully lifted, so the time spent easing back
    // from a tap is not part of it.
    if (!_isTouching && _touchAmount == 0) {
        _delayTime = std::min(_delayTime + dt, _delay);
        if (_delayTime >= _delay) {
            _delayTime = 0;
            _touchAmount = 1;  // eases back to 0: one automatic tap
            TouchAmountUpdated();
        }
    }
}

// A figure of eight around the default position, one loop for phase 0 to 1. Phase 0 gives t =
// pi/2, where both offsets are 0, so the finger sets off from its default place; phase 0.25 gives
// t = pi and k = 1, the far left at minus _infinitSize; phase 0.75 is the far right.
engine::Vector2 TutorialUI::InfinitPosition(float phase) const {
    const float t = 2 * kPi * phase + kPi / 2;
    const float k = 2 / (3 - std::cos(2 * t));
    return {_defaultPosition.x + std::cos(t) * k * _infinitSize,
            _defaultPosition.y + std::sin(2 * t) * k * 0.5f * _infinitSize};
}

void TutorialUI::Label(engine::GameObject* label, bool on) {
    if (label) label->SetActive(on);
}

void TutorialUI::ShowFinger(bool on) {
    if (_fingerTransform) _fingerTransform->gameObject()->SetActive(on);
}

void TutorialUI::SetFingerToDefaultPos() {
    if (_fingerTransform) _fingerTransform->anchoredPosition = _defaultPosition;
}

void TutorialUI::ShowMove() {
    _time = 0;
    SetFingerToDefaultPos();
    Label(_moveText, true);
    ShowFinger(true);
    if (_finger) {
        // Clearing the pressed state first makes Update hold the path until the new press is
        // complete.
        _finger->SetDeafult();
        _finger->Touch();
    }
    _moveInfinit = true;
}

void TutorialUI::HideMove() {
    Label(_moveText, false);
    ShowFinger(false);
    SetFingerToDefaultPos();
    _moveInfinit = false;
}

void TutorialUI::ShowSwim() {
    Label(_swimText, true);
    _releaseTime = 0;
    // The finger appears fully pressed and is then let go, so the prompt opens with a lift.
    if (_finger) _finger->SetTouch();
    ShowFinger(true);
    if (_finger) _finger->UnTouch();
    _release = true;
}

void TutorialUI::HideSwim() {
    Label(_swimText, false);
    ShowFinger(false);
    _release = false;
}

// A stage name that matches none of these changes nothing.
void TutorialUI::OnStageStarted(const std::string& stage) {
    if (stage == "move_player") ShowMove();
    else if (stage == "kill_enemy") ShowFight();
    else if (stage == "swim") ShowSwim();
    else if (stage == "fill_turret") ShowFillTurret();
    else if (stage == "fill_tower") ShowFillTower();
}

void TutorialUI::OnStageDone(const std::string& stage) {
    if (stage == "move_player") HideMove();
    else if (stage == "kill_enemy") HideFight();
    else if (stage == "swim") HideSwim();
    else if (stage == "fill_turret") HideFillTurret();
    else if (stage == "fill_tower") HideFillTower();
}

void TutorialUI::HideAll() {
    HideMove();
    HideFight();
    HideSwim();
    HideFillTurret();
    HideFillTower();
}

void TutorialUI::Update() {
    if (_moveInfinit && _finger && _finger->IsTouch()) {
        _time = std::min(_time + engine::Time::deltaTime() * _infinitSpeed, 1.0f);
        if (_fingerTransform) _fingerTransform->anchoredPosition = InfinitPosition(_time);
        // Phase 1 is the same point as phase 0, so the wrap is not visible.
        if (_time >= 1) _time = 0;
    }
    if (_release) {
        _releaseTime = std::min(_releaseTime + engine::Time::unscaledDeltaTime(), 1.0f);
        // Both conditions are needed: a slow lift is allowed to finish even after the second is
        // over, and a quick one waits for the rest of it.
        if (_releaseTime >= 1 && _finger && _finger->IsRealese()) {
            _releaseTime = 0;
            _finger->SetTouch();
            _finger->UnTouch();
        }
    }
}

void ControlHint::OnEnable() {
    _time = 0;
    _2pi = 6.2831855f;
}

void ControlHint::Update() {
    // Clamping to one full period ends the swing at sine 0, where the restart from 0 joins without
    // a jump. The arrow is highest a quarter of the way through, at _amplitude.
    _time = std::min(_time + engine::Time::deltaTime() * _speed, _2pi);
    if (_arrowTransform) _arrowTransform->anchoredPosition = {0, std::sin(_time) * _amplitude};
    if (_time >= _2pi) _time = 0;
}

}  // namespace Tolvern
