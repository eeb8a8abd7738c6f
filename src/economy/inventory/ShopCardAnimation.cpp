/*
 * Moves a shop card by hand-written time curves, advanced by frame time. Each helper has a running
 * flag and a Step that does nothing while the flag is off. ShopCardAnimation::Update steps the
 * select shine and the arrow and runs the card's own scale pulse between them. Most curves are
 * half a sine wave over a time from 0 to 1, so they start and end at rest, and exact rest values
 * are written at the end because the last frame usually overshoots.
 */
#include "economy/inventory/ShopCardAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// --- select shine

void CardSelectAnimation::Play() {
    // The current position becomes the point the sweep returns to, so Stop should come before
    // another Play; otherwise a position in mid-sweep would be taken as the start.
    if (_shineLine) _startShineLinePosition = _shineLine->localPosition();
    _isCardActiveAnimation = true;
}

void CardSelectAnimation::Step(float dt) {
    if (!_isCardActiveAnimation || !_shineLine) return;
    engine::Vector3 p = _shineLine->localPosition();
    p.y += dt * _shineSpeed;
    p.z = -10;
    _shineLine->SetLocalPosition(p);
    _time += dt * _speedRotation;
    if (_time >= 2) _time = 0;
    // Past the set distance the line jumps back and the sweep repeats. The distance includes
    // depth, so for a line that starts at z = 0 the -10 written above counts as well.
    if (engine::Vector3::Distance(_shineLine->localPosition(), _startShineLinePosition) >
        static_cast<float>(_shineDistance))
        _shineLine->SetLocalPosition(_startShineLinePosition);
}

void CardSelectAnimation::Stop() {
    _isCardActiveAnimation = false;
    // A stored start of exactly (0, 0, 0) is treated as no start, and the line is left where it
    // is.
    if (_shineLine && !(_startShineLinePosition == engine::Vector3(0, 0, 0)))
        _shineLine->SetLocalPosition(_startShineLinePosition);
}

// --- arrow

void ArrowAnimator::Step(float dt) {
    if (!_isAnimationg || !_arrow) return;
    // Pause between jumps: _charge falls by 10 a second, so the 1 set after each jump lasts a
    // tenth of a second.
    _charge -= dt * 10;
    if (_charge > 0) return;
    _arrowTime += dt * _animationSpeed;
    const float a = std::sin(kPi * _arrowTime);
    engine::Vector3 p = _arrow->transform()->localPosition();
    _arrow->transform()->SetLocalPosition({p.x, a * static_cast<float>(_amplitudeJump), 0});
    // The cosine shifted by a half equals minus the sine, so the arrow narrows in height as it
    // widens. With both amplitudes at 0.2, the middle of the jump has scale 1.2 by 0.8.
    _arrow->transform()->SetLocalScale(
        {1 + a * _xAmplitude, 1 + std::cos(kPi * (_arrowTime + 0.5f)) * _yAmplitude, 0});
    if (_arrowTime >= 1) {
        _arrow->transform()->SetLocalScale({1, 1, 0});
        p = _arrow->transform()->localPosition();
        // The jump is measured from local height 0, so the arrow rests there whatever height it
        // was placed at.
        _arrow->transform()->SetLocalPosition({p.x, 0, p.z});
        _charge = 1;
        _arrowTime = 0;
    }
}

void ArrowAnimator::SetAnimationActivness(bool active) {
    if (_arrow) _arrow->gameObject()->SetActive(active);
    // The jump's time is not reset here, so switching the arrow back on continues an interrupted
    // jump.
    _isAnimationg = active;
}

// --- upgrade bounce

void UpgradeAnimation::Play() {
    // Remembers the height that the end of the first stage puts back.
    if (_cardVisual) _cardVisualY = _cardVisual->localPosition().y;
    _step = 0;
    _time = 0;
    if (_upperPanel) {
        _upperPanel->color = engine::Color(0, 0, 0, 0.01f);
        _upperPanel->transform()->SetLocalScale({1, 1, 1});
    }
    IsUpgradeAnimation = true;
}

void UpgradeAnimation::Step(float dt) {
    if (!IsUpgradeAnimation) return;
    // First stage: the item swells and tilts, then returns to rest. The second stage begins on the
    // next call, with its time at 0.
    if (_step == 0) {
        _time += dt * _firstStepAnimationSpeed;
        const float a = std::sin(kPi * _time);
        if (_actualItem) {
            _actualItem->SetLocalScale({1 + _firstStepAmplitude * a, 1 + _firstStepAmplitude * a, 1});
            _actualItem->SetLocalEulerAngles({a * _rotateX, a * _rotateY, a * _rotateX});
        }
        if (_time >= 1) {
            if (_cardVisual) {
                engine::Vector3 p = _cardVisual->localPosition();
                _cardVisual->SetLocalPosition({p.x, _cardVisualY, p.z});
            }
            if (_actualItem) {
                _actualItem->SetLocalRotation(engine::Quaternion::identity);
                _actualItem->SetLocalScale({1, 1, 1});
            }
            _step = 1;
            _time = 0;
        }
        return;
    }
    _time += dt * _secondStepAnimationSpeed;
    // Second stage: width follows the sine and height the cosine, so the stretch passes from one
    // to the other. With _height 0.1 and _secondStepAmplitude 0.5, the scale goes from 1 by 1.1 to
    // 1.1 by 1 while the panel's alpha fades from 0.2 to 0.
    const float g = _secondStepAmplitude * _time * kPi;
    if (_actualItem) _actualItem->SetLocalScale({1 + _height * std::sin(g), 1 + _height * std::cos(g), 1});
    if (_upperPanel) _upperPanel->color = engine::Color(1, 1, 1, 2 * _height * std::cos(g));
    if (_time >= 1) {
        if (_upperPanel) _upperPanel->color = engine::Color(0, 0, 0, 0.01f);
        if (_actualItem) {
            _actualItem->SetLocalScale({1, 1, 1});
            _actualItem->SetLocalRotation(engine::Quaternion::identity);
        }
        _time = 0;
        IsUpgradeAnimation = false;
    }
}

// --- the card's motion

void ShopCardAnimation::SelectAnimaiton() {
    _cardSelectAnimation.Play();
    _time = 0;
    _isSelectAnimaion = true;
}

void ShopCardAnimation::Unselect() {
    // Stops only the shine; a scale pulse still under way runs to its end in Update.
    _cardSelectAnimation.Stop();
}

void ShopCardAnimation::ArrowSetActive(bool active) {
    _arrowAnimator.SetAnimationActivness(active);
}

void ShopCardAnimation::UpgradeAnimation() {
    // Ends the select pulse, so Update no longer writes the card's scale.
    _isSelectAnimaion = false;
}

void ShopCardAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    _cardSelectAnimation.Step(dt);
    if (_isSelectAnimaion) {
        // The two speeds multiply: 2 and 1.5 finish the pulse in a third of a second. A
        // _sizeStrenght of 0.1 peaks at scale 1.1 halfway through.
        _time += dt * _secondStepAnimationSpeed * _selectAnimamtionSpeed;
        const float s = 1 + _sizeStrenght * std::sin(kPi * _time);
        transform()->SetLocalScale({s, s, s});
        if (_time >= 1) {
            transform()->SetLocalScale({1, 1, 1});
            _isSelectAnimaion = false;
            _time = 0;
        }
    }
    _arrowAnimator.Step(dt);
}

}  // namespace Tolvern
