/*
 * Turns a normalised time into a pose for one UI element or a pair. Constructors and setters store
 * the end values, and Evaluate computes the pose from them and the time, so the order of calls
 * rarely matters. Some kinds also read the element's resting colour, height or size beforehand,
 * and must do so while it is at rest.
 */
#include "ui/kit/AnimationKinds.h"

#include <algorithm>
#include <cmath>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tolvern {

using engine::Color;
using engine::Mathf;

namespace {
Color Lerp(Color a, Color b, float e) {
    return Color(a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e);
}
}  // namespace

ShineAnimation::ShineAnimation(engine::Transform* shine, float border, bool isHorizontalMove)
    : _shine(shine), _positionStart(-border), _positionFinish(border), _isHorizontalMove(isHorizontalMove) {}

// With border 50, time 0.75 gives -50 + 0.75 * 100 = 25. A horizontal shine keeps y at 0, since
// the whole local position is overwritten.
void ShineAnimation::Evaluate(float time) {
    const float v = _positionStart + Mathf::Clamp01(time) * (_positionFinish - _positionStart);
    _position.x = v;
    if (!_isHorizontalMove) _position.y = v;
    if (_shine) _shine->SetLocalPosition(_position);
}

// The 0.3 keeps the logarithm finite at t = 0. The sine is negative there and clamps to 0, peaks
// near t = 0.274 and is back to 0 at t = 0.7, where the logarithm is 0.
float ColorFlash(float t) {
    return Mathf::Clamp01(std::sin(-0.9f * Mathf::PI * std::log(t + 0.3f)));
}

// The start colour is read once, here, so an object built in mid-flash would return to the flashed
// colour.
TextColorChange::TextColorChange(engine::Text* label, engine::Image* image) : _label(label), _image(image) {
    _start = image ? image->color : (label ? label->color : Color::white);
}

void TextColorChange::Evaluate(float time) {
    const float e = ColorFlash(time);
    if (_label) _label->color = Lerp(_start, _final, e);
    if (_image) _image->color = Lerp(_start, Color(0.45f, 0.45f, 0.45f, 0.9f), e);
}

// `image` must not be null: it is read here and written in Evaluate without a check.
ImageColorChange::ImageColorChange(engine::Image* image) : _image(image), _start(image->color) {}

void ImageColorChange::Evaluate(float time) {
    _image->color = Lerp(_start, _final, ColorFlash(time));
}

JumpingImage::JumpingImage(engine::RectTransform* image, engine::Vector2 amplitudeScale, float amplitudeJump)
    : _image(image),
      _amplitudeScale(amplitudeScale),
      _amplitudeJump(amplitudeJump),
      _defaultHeight(image->transform()->localPosition().y) {}

// cos(pi * (t + 0.5)) equals -sin(pi * t), so height shrinks as width grows. With amplitudes of
// 0.1, t = 0.5 scales to 1.1 by 0.9 and t = 1.5 to 0.9 by 1.1.
void JumpingImage::Evaluate(float time) {
    const float s = std::sin(Mathf::PI * time);
    engine::Transform* t = _image->transform();
    t->SetLocalPosition({t->localPosition().x, _defaultHeight + s * _amplitudeJump, 0});
    t->SetLocalScale({1 + s * _amplitudeScale.x, 1 + std::cos(Mathf::PI * (time + 0.5f)) * _amplitudeScale.y, 0});
}

void CardShowing::Evaluate(float time) {
    // The cubic gives 0 at time 0 and 1 at time 1, with a peak of about 1.2 just past half-way.
    const float u = time - 1;
    const float s = 1.70158f * 1.5f;
    const float k = u * u * ((s + 1) * u + s) + 1;
    _card->SetLocalScale({k, k, 1});
    // Cut at 0.5 because the sine turns negative there; alpha peaks at time 0.25.
    if (_shine) _shine->color = Color(1, 1, 1, time < 0.5f ? std::sin(2 * Mathf::PI * time) : 0.0f);
}

// Call this before Evaluate, which writes the whole size and would otherwise set width and height
// to 0.
ProgressFilling* ProgressFilling::SetValue(float startWidth, float endWidth) {
    _start = startWidth;
    _end = endWidth;
    _height = _fill->sizeDelta.y;
    return this;
}

void ProgressFilling::Evaluate(float time) {
    const float w = _start + (_end - _start) * Mathf::Clamp01(TavrinTween::TTween::OutQuad(time));
    _fill->sizeDelta = {w, _height};
}

void CustomUpgradeAnimation::Evaluate(float time) {
    const float u = time - 1;
    // fabs keeps the cube positive before time 1, so the target shrinks rather than grows. The
    // pulse is deepest near time 0.2 and eases back slowly; a _jump of 0.2 reaches scale 0.8.
    const float a = std::sin(Mathf::PI * u * u * std::fabs(u));
    const float k = 1 - a * _jump;
    _target->SetLocalScale({k, k, k});
    if (_shine) _shine->color = Color(1, 1, 1, a * _shineAmplitude);
}

void RectTransformAnimation::Evaluate(float time) {
    const float k = TavrinTween::TTween::OutBack(time, 1);
    _rect->anchoredPosition = {_start.x + (_target.x - _start.x) * k, _start.y + (_target.y - _start.y) * k};
}

void ButtonSliderAnimation::Evaluate(float time) {
    engine::Transform* t = _button->transform();
    // Past 1 the cosine below would carry the knob back, so the end is set directly.
    if (time >= 1) {
        const engine::Vector3 end = _isForwardMove ? _rightPosition : _leftPosition;
        _button->anchoredPosition = {end.x, end.y};
        t->SetLocalScale({1, 1, 1});
        return;
    }
    const float v = _isForwardMove ? time : std::fabs(time - 1);
    const float e = Mathf::Clamp01((1 - std::cos(Mathf::PI * v)) / 2);
    _button->anchoredPosition = {_leftPosition.x + (_rightPosition.x - _leftPosition.x) * e,
                                 _leftPosition.y + (_rightPosition.y - _leftPosition.y) * e};
    const float wave = std::sin(Mathf::PI * v);
    // The cap flattens the middle of the slide: at v = 0.5 the squash is 0.15, not 0.2, for a
    // scale of 0.85.
    const float squash = wave > 0 ? std::min(0.2f * wave, 0.15f) : 0.0f;
    t->SetLocalScale({1 - squash, 1 - squash, 1 - squash});
}

}  // namespace Tolvern
