/*
 * Runs the match HUD's territory bar, its timer text and the final countdown. Show sets equal
 * shares, SetFill supplies new targets, and each frame Step moves the drawn shares towards them.
 * UpdateTime writes the clock and, from nine seconds down, passes the number to CountDown, whose
 * CDnum animates it in and out.
 */
#include "ui/hud/ProgressBar.h"

#include <algorithm>
#include <charconv>

#include "core/Colors/ColorHolder.h"
#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Tolvern {

namespace {
// Whole numbers as text without touching the heap.
std::string_view Digits(char (&buf)[16], int value) {
    // Sixteen characters hold any 32-bit int with its sign. The view points into the caller's
    // buffer and is valid only as long as that is.
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return {buf, static_cast<size_t>(end - buf)};
}
}  // namespace

void CDnum::SetSecond(int second) {
    char buf[16];
    if (_text) _text->SetText(Digits(buf, second));
}

void CDnum::SetScale(float s) {
    if (_rectTransform) _rectTransform->SetLocalScale({s, s, s});
}

void CDnum::SetAlpha(float a) {
    if (!_text) return;
    engine::Color c = _textColor;
    c.a = a;
    _text->color = c;
}

void CDnum::Show(bool selfHide) {
    SetScale(_maxScale);
    SetAlpha(0);
    _time = 0;
    _isShow = true;
    _selfHide = selfHide;
}

void CDnum::Hide() {
    _time = 0;
    _isHide = true;
}

void CDnum::HideFast() {
    _isShow = _isHide = false;
    _isVisible = false;
    SetScale(0);
}

void CDnum::Update() { Step(engine::Time::deltaTime()); }

void CDnum::Step(float delta) {
    if (_isShow) {
        // At four units a second the appearance takes 0.25 s. The cap makes the test for exactly 1
        // below reliable.
        _time = std::min(_time + 4 * delta, 1.0f);
        const float k = engine::Mathf::Clamp01(TavrinTween::TTween::InSine(_time));
        SetScale(_maxScale + (_scale - _maxScale) * k);
        SetAlpha(_time);
        if (_time == 1) {
            _isVisible = true;
            _isShow = false;
            if (_selfHide) {
                // Starting below zero holds the number at full size for 0.125 s before it shrinks.
                _time = -0.5f;
                _isHide = true;
            }
        }
    }
    if (_isHide) {
        _time = std::min(_time + 4 * delta, 1.0f);
        const float k = _time < 0 ? 0 : engine::Mathf::Clamp01(TavrinTween::TTween::InSine(_time));
        SetScale(_scale * (1 - k));
        SetAlpha(1 - _time);
        if (_time == 1) {
            _isHide = false;
            _isVisible = false;
        }
    }
}

void CountDown::ShowNum(int secondsLeft) {
    // Repeated calls within one second must not restart the animation.
    if (secondsLeft == lastSec) return;
    lastSec = secondsLeft;
    if (CDnum* first = _nums[0]) {
        first->SetSecond(secondsLeft);
        // Only zero hides itself, as no later number replaces it.
        first->Show(secondsLeft == 0);
    }
}

void CountDown::Disable() {
    for (CDnum* num : _nums)
        if (num && num->IsVisible()) num->HideFast();
}

void ProgressBar::Awake() { SetEnabled(false); }

void ProgressBar::Show(int teams, int duration) {
    _currentFill.fill(0);
    _targetFill.fill(0);
    _teamsOnMap = teams < 1 ? maxTeams : std::min(teams, maxTeams);
    UpdateTime(duration);
    // Four teams get 0.25 each, so the bar starts full.
    for (int i = 0; i < std::min(teams, maxTeams); ++i) _currentFill[i] = _targetFill[i] = 1.0f / teams;
    Refill();
    SetEnabled(true);
}

void ProgressBar::Hide() {
    SetEnabled(false);
    // Only the drawn shares are cleared; the targets stay, so GetMaxIndex still answers after
    // hiding.
    _currentFill.fill(0);
    Refill();
    if (_countDown) _countDown->Disable();
}

void ProgressBar::SetFill(const float* fill) {
    // The caller's array must hold maxTeams values.
    for (int i = 0; i < maxTeams; ++i) _targetFill[i] = fill[i];
}

void ProgressBar::SetColors() {
    for (size_t i = 0; i < _teams.size(); ++i)
        if (_teams[i]) _teams[i]->color = ColorHolder::RandomizedTeam(static_cast<int>(i)).Progress;
}

void ProgressBar::Update() { Step(engine::Time::deltaTime()); }

void ProgressBar::Step(float delta) {
    // Clamping to 1 keeps a long frame from overshooting the target.
    const float k = engine::Mathf::Clamp01(delta * _animationSpeed);
    for (int i = 0; i < maxTeams; ++i) _currentFill[i] += (_targetFill[i] - _currentFill[i]) * k;
    Refill();
}

void ProgressBar::Refill() {
    float sum = 0;
    for (size_t i = 0; i < _teams.size() && i < maxTeams; ++i) {
        // Fills are cumulative: shares of 0.25, 0.25 and 0.5 draw as 0.25, 0.5 and 1.
        sum += _currentFill[i];
        if (_teams[i]) _teams[i]->fillAmount = sum;
    }
}

void ProgressBar::UpdateTime(int seconds) {
    if (_Timer) {
        // Minutes component of the duration: it wraps at an hour.
        const int minutes = (seconds / 60) % 60;
        // Seconds get two digits, so 125 reads "2:05".
        const int secs = seconds % 60;
        char buf[24];
        char* p = std::to_chars(buf, buf + 8, minutes).ptr;
        *p++ = ':';
        *p++ = static_cast<char>('0' + std::abs(secs) / 10);
        *p++ = static_cast<char>('0' + std::abs(secs) % 10);
        _Timer->SetText(std::string_view(buf, static_cast<size_t>(p - buf)));
    }
    if (seconds <= 9 && _countDown) _countDown->ShowNum(seconds);
}

int ProgressBar::GetMaxIndex() const {
    int best = 0;
    for (int i = 1; i < _teamsOnMap; ++i)
        if (_targetFill[i] >= _targetFill[best]) best = i;
    return best;
}

}  // namespace Tolvern
