/*
 * Draws progress by changing the widths of two fills and their colours by lap. Init comes first:
 * it takes the full width from the back fill, and until then every width works out as 0. OnSetLoot
 * then picks the lap colour for a gun, and SetProgressValueWithAnimation hands a change of width
 * to the shared WaitCustom runner. Once a lap is complete, its colour moves to the back fill and
 * the next colour grows over it.
 */
#include "ui/kit/Progressbar.h"

#include "economy/GunSO.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/WaitCustom.h"

namespace Tolvern::Helper {

namespace {
engine::Image* ImageOf(engine::RectTransform* rect) {
    return rect ? rect->gameObject()->GetComponent<engine::Image>() : nullptr;
}
void Paint(engine::RectTransform* rect, engine::Color color) {
    if (engine::Image* image = ImageOf(rect)) image->color = color;
}
}  // namespace

void Progressbar::SetWidth(engine::RectTransform* fill, float fraction) {
    if (fill) fill->sizeDelta = {engine::Mathf::Clamp01(fraction) * _filledProgressbarSize, fill->sizeDelta.y};
}

void Progressbar::Init(float progressionAdd) {
    _progressionAdd = progressionAdd;
    _emptyProgressbarSize = 0;
    _colorAlpha = engine::Color(1, 1, 1, 0);
    // Read before the setters below, which multiply by it.
    _filledProgressbarSize = _backFill ? _backFill->sizeDelta.x : 0;
    _progressFillingAnimation = std::make_unique<ProgressFilling>(_progressImage);
    SetActualLevelFillImageProgress(0);
    // Takes over the height of the current fill; the width is replaced by the next line.
    if (_nextLevelProgressImage && _progressImage) _nextLevelProgressImage->sizeDelta = _progressImage->sizeDelta;
    SetNextLevelFillImageProgress(progressionAdd);
}

void Progressbar::SetActualLevelFillImageProgress(float value) {
    SetWidth(_progressImage, value);
}

void Progressbar::SetNextLevelFillImageProgress(float value) {
    SetWidth(_nextLevelProgressImage, value);
}

void Progressbar::OnSetLoot(GunSO* gun, int group, bool isOpen, bool isStaticStats) {
    _gunSO = gun;
    _isOpen = isOpen;
    const int n = static_cast<int>(_fillColor.size());
    // The second modulo brings negative groups into range: with 4 colours, -1 gives 3 and 5 gives
    // 1.
    _colorIndex = n > 0 ? ((group % n) + n) % n : 0;
    if (!isOpen) SetNextLevelFillImageProgress(0);
    ColorSwitch(isStaticStats);
}

void Progressbar::ColorSwitch(bool isStaticStats) {
    if (_fillColor.empty()) return;
    const int n = static_cast<int>(_fillColor.size());
    int previous = _colorIndex - 1;
    if (previous < 0) previous = n - 1;
    // Static stats use the first colour and leave the back fill as it was.
    if (isStaticStats) {
        _colorIndex = 0;
    } else {
        // Index 0 can be the first lap or a palette that has wrapped round; the gun's level tells
        // them apart. After a wrap the previous colour is the last in the list.
        const bool lapped = _colorIndex > 0 || (_gunSO && _gunSO->Level > 5);
        Paint(_backFill, lapped ? _fillColor[previous] : _colorAlpha);
    }
    const engine::Color c = _fillColor[_colorIndex];
    Paint(_progressImage, c);
    // Moves each channel 80% of the way to white, so 0.5 becomes 0.9; alpha is kept.
    Paint(_nextLevelProgressImage, engine::Color(c.r + (1 - c.r) * 0.8f, c.g + (1 - c.g) * 0.8f,
                                                 c.b + (1 - c.b) * 0.8f, c.a));
}

// A value no larger than one step starts a new lap: the fill grows from 0 in the next colour. With
// a step of 0.2, 0.2 starts from empty and 0.4 from the current width.
void Progressbar::Animate(float value) {
    _savedValue = value;
    const bool newLap = value <= _progressionAdd;
    WaitCustom* runner = WaitCustom::Instance;
    if (_progressFillingAnimation && _progressImage) {
        if (runner) runner->Stop(runner->IsAnimationPlayed(_progressFillingAnimation.get()));
        const float from = newLap ? 0 : _progressImage->sizeDelta.x;
        _progressFillingAnimation->SetValue(from, engine::Mathf::Clamp01(value) * _filledProgressbarSize);
        if (runner) runner->Play(_progressFillingAnimation.get(), 1);
    }
    if (newLap && !_fillColor.empty()) {
        _colorIndex = (_colorIndex + 1) % static_cast<int>(_fillColor.size());
        ColorSwitch(false);
    }
}

void Progressbar::SetProgressValueWithAnimation(float value) {
    Animate(value);
}

void Progressbar::Update() {
    if (!_developerKeys || !engine::Input::GetKeyDown(engine::KeyCode::M)) return;
    _progressionValue += _progressionAdd;
    Animate(_progressionValue);
    SetNextLevelFillImageProgress(_progressionValue + _progressionAdd);
}

void Progressbar::OnDestroy() {
    // The runner was given a raw pointer to an animation this bar owns, so it must let go before
    // the bar frees it.
    if (WaitCustom::Instance && _progressFillingAnimation) WaitCustom::Instance->Remove(_progressFillingAnimation.get());
}

}  // namespace Tolvern::Helper
