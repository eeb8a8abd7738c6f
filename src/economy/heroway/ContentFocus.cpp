/*
 * Glides a scroll view until a target panel is centred, and manages the button and arrow that
 * point back to it. SetPadding starts the glide and shrinks the button; Update advances the glide,
 * brings the button back once the target is scrolled away, and flips the arrow to the side where
 * the target lies.
 */
#include "economy/heroway/ContentFocus.h"

#include <cmath>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Tolvern {

using TavrinTween::TTween;

float ContentFocus::HalfOsCanvas() const {
    // Without a scaler the width is taken as 1920, giving 960.
    return (_canvasScaler ? _canvasScaler->referenceResolution.x : 1920) * 0.5f;
}

void ContentFocus::Awake() {
    // Saved here rather than in SetPadding, since a second call during a glide would save the
    // temporary 0.
    if (_scrollRect) _savedDecelerationRate = _scrollRect->decelerationRate;
}

void ContentFocus::SetPadding() {
    if (!_content || !_actualCupPanel) return;
    _startX = _content->anchoredPosition.x;
    // A panel at x 3000 with a half width of 960 gives -2040, the content position that centres
    // it.
    _targetX = -(_actualCupPanel->anchoredPosition.x - HalfOsCanvas());
    if (_scrollRect) {
        // Leftover scroll speed would otherwise pull against the glide; the saved rate returns
        // when it ends.
        _scrollRect->decelerationRate = 0;
        _scrollRect->StopMovement();
    }
    _direction = 1;
    _moveTime = 0;
    _isMoving = true;
    _clickTime = 0;
    _isArrowClick = true;
}

void ContentFocus::Update() {
    const float dt = engine::Time::deltaTime();
    if (_isMoving && _content) {
        _moveTime += dt * 5;
        const float e = engine::Mathf::Clamp01(TTween::OutCirc(std::min(_moveTime, 1.0f)));
        _content->anchoredPosition.x = _startX + (_targetX - _startX) * e;
        if (_moveTime >= 1) {
            _isMoving = false;
            if (_scrollRect) _scrollRect->decelerationRate = _savedDecelerationRate;
            if (_buttonImage) _buttonImage->SetActive(false);
        }
    }
    if (_isArrowClick && _buttonImage) {
        _clickTime += dt * 5;
        // With _direction 1 the input runs from 1 to 0 and the button shrinks; with 0 it runs from
        // 0 to 1 and the button grows.
        const float s = TTween::OutBack(std::fabs(static_cast<float>(_direction) - std::min(_clickTime, 1.0f)), 2.5f);
        _buttonImage->transform()->SetLocalScale({s, s, s});
        if (_clickTime >= 1) {
            _isArrowClick = false;
            _direction = _direction == 1 ? 0 : 1;
        }
    }
    if (!_content || !_actualCupPanel) return;
    const float half = HalfOsCanvas();
    const float m = _actualCupPanel->anchoredPosition.x - half;
    const float p = std::fabs(_content->anchoredPosition.x);
    // Shows the button once the content is half a screen or more off centre. For the panel at
    // 3000, m is 2040, so it appears at p up to 1080 or from 3000.
    if (_buttonImage && !_buttonImage->activeSelf() && !_isMoving && (p <= m - half || p >= m + half)) {
        _buttonImage->SetActive(true);
        _direction = 0;
        _clickTime = 0;
        _isArrowClick = true;
    }
    const int side = m > p ? 60 : -60;
    // A flip in progress isn't restarted; a side change meanwhile is caught by this comparison
    // after it ends.
    if (side != _arrowLookDirection && !_isArrowChangeSide) {
        _arrowFrom = _arrowLookDirection;
        _arrowLookDirection = side;
        _arrowTime = 0;
        _isArrowChangeSide = true;
    }
    if (_isArrowChangeSide && _arrowImage) {
        _arrowTime += dt * _arrowAnimationSpeed;
        // Time 0 to 1 shrinks the arrow on its old side, 1 to 2 grows it on the new one. A
        // positive side mirrors it through a negative x scale.
        const bool firstHalf = _arrowTime < 1;
        const int at = firstHalf ? _arrowFrom : _arrowLookDirection;
        const float s = firstHalf ? TTween::OutBack(1 - _arrowTime, 2.5f) : TTween::OutBack(std::min(_arrowTime - 1, 1.0f), 2.5f);
        _arrowImage->anchoredPosition.x = static_cast<float>(at);
        _arrowImage->transform()->SetLocalScale({at > 0 ? -s : s, s, s});
        if (_arrowTime >= 2) _isArrowChangeSide = false;
    }
}

}  // namespace Tolvern
