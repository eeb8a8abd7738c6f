#pragma once
// The animation kinds the runner (WaitCustom) plays: each poses its UI elements for a
// normalised time t (0 start, 1 end of one run; the runner also passes times above 1, and each
// kind says whether it clamps). White is (1, 1, 1).
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/AnimatedData.h"

namespace engine {
class Transform;
class RectTransform;
class Image;
class Text;
}  // namespace engine

namespace Tolvern {

// A shine sliding from -border to +border (clamped), along x, or along x and y.
class ShineAnimation : public AnimatedData {
public:
    ShineAnimation(engine::Transform* shine, float border, bool isHorizontalMove);
    void Evaluate(float time) override;

private:
    engine::Transform* _shine;
    float _positionStart, _positionFinish;
    bool _isHorizontalMove;
    engine::Vector3 _position{0, 0, 0};
};

// The flash towards a colour and back: e(t) = clamp01(sin(-0.9 pi ln(t + 0.3))).
float ColorFlash(float t);

// A label (and optionally an image) flashing towards a final colour; the image flashes towards
// (0.45, 0.45, 0.45, 0.9). One start colour for both: the image's when given, else the label's.
class TextColorChange : public AnimatedData {
public:
    TextColorChange(engine::Text* label, engine::Image* image = nullptr);
    TextColorChange* SetFinalColor(engine::Color color) {
        _final = color;
        return this;
    }
    void Evaluate(float time) override;

private:
    engine::Text* _label;
    engine::Image* _image;
    engine::Color _start;
    engine::Color _final = engine::Color::white;
};

class ImageColorChange : public AnimatedData {
public:
    explicit ImageColorChange(engine::Image* image);
    ImageColorChange* SetFinalColor(engine::Color color) {
        _final = color;
        return this;
    }
    void Evaluate(float time) override;

private:
    engine::Image* _image;
    engine::Color _start;
    engine::Color _final = engine::Color::white;
};

// A hop with squash and stretch; not clamped (period 2 when looping).
class JumpingImage : public AnimatedData {
public:
    JumpingImage(engine::RectTransform* image, engine::Vector2 amplitudeScale, float amplitudeJump);
    void Evaluate(float time) override;

private:
    engine::RectTransform* _image;
    engine::Vector2 _amplitudeScale;
    float _amplitudeJump;
    float _defaultHeight;
};

// A card popping in with a back-out overshoot while its shine flashes in the first half.
class CardShowing : public AnimatedData {
public:
    CardShowing(engine::Transform* card, engine::Image* shine) : _card(card), _shine(shine) {}
    void Evaluate(float time) override;

private:
    engine::Transform* _card;
    engine::Image* _shine;
};

// A fill's width from a start to an end width, quadratic ease-out, clamped.
class ProgressFilling : public AnimatedData {
public:
    explicit ProgressFilling(engine::RectTransform* fill) : _fill(fill) {}
    // Also records the rectangle's current height.
    ProgressFilling* SetValue(float startWidth, float endWidth);
    void Evaluate(float time) override;

private:
    engine::RectTransform* _fill;
    float _start = 0, _end = 0, _height = 0;
};

// A shrink pulse with a shine flash, for an upgrade.
class CustomUpgradeAnimation : public AnimatedData {
public:
    CustomUpgradeAnimation(engine::Transform* target, engine::Image* shine) : _target(target), _shine(shine) {}
    CustomUpgradeAnimation* SetAmplitude(float jumpAmplitude, float shineAmplitude) {
        _jump = jumpAmplitude;
        _shineAmplitude = shineAmplitude;
        return this;
    }
    void Evaluate(float time) override;

private:
    engine::Transform* _target;
    engine::Image* _shine;
    float _jump = 0, _shineAmplitude = 0;
};

// An anchored position from start to target with the back-out overshoot (t clamped, the
// overshoot kept).
class RectTransformAnimation : public AnimatedData {
public:
    RectTransformAnimation(engine::RectTransform* rect, engine::Vector3 start, engine::Vector3 target)
        : _rect(rect), _start(start), _target(target) {}
    void Evaluate(float time) override;

private:
    engine::RectTransform* _rect;
    engine::Vector3 _start, _target;
};

// A switch knob sliding between two markers with an ease-in-out and a squash; forward goes from
// the left marker to the right one. At t >= 1 it sits exactly on its end marker at scale 1.
class ButtonSliderAnimation : public AnimatedData {
public:
    ButtonSliderAnimation(engine::RectTransform* button, engine::Vector3 leftPosition, engine::Vector3 rightPosition)
        : _button(button), _leftPosition(leftPosition), _rightPosition(rightPosition) {}
    ButtonSliderAnimation* SetIsForwardMove(bool forward) {
        _isForwardMove = forward;
        return this;
    }
    void Evaluate(float time) override;

private:
    engine::RectTransform* _button;
    engine::Vector3 _leftPosition, _rightPosition;
    bool _isForwardMove = false;
};

}  // namespace Tolvern
