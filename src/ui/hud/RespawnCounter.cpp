/*
 * Two ways of counting down share the digits and the ring. A coroutine polls a stop function frame
 * by frame and uses the first digit alone. The other count runs from Update: Begin sets its state,
 * FrameCount spends the time, and SwitchDigit alternates the two digits so that one shrinks away
 * while the other pops in. That count reports through _onCounterDone, either at zero or on the
 * resume after an advertisement.
 */
#include "ui/hud/RespawnCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Async/Async.h"
#include "core/Game.h"
#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/ITolvernAD.h"
#include "ui/LevelSettings.h"

namespace Tolvern {

using TavrinTween::TTween;

void CounterNum::SetNumber(int n) {
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    if (_text) _text->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
}

void CounterNum::SetScale(float s) {
    if (_rectTransform) _rectTransform->SetLocalScale({s, s, s});
}

void CounterNum::SetAlpha(float a) {
    if (_text) _text->color = engine::Color(1, 1, 1, a);
}

void CounterNum::Show() {
    SetScale(_maxScale);
    SetAlpha(0);
    _time = 0;
    _isShow = true;
    gameObject()->SetActive(true);
}

void CounterNum::Hide() {
    _time = 0;
    _isHide = true;
}

void CounterNum::Disable() {
    _isShow = _isHide = false;
    gameObject()->SetActive(false);
}

void CounterNum::Update() { Step(engine::Time::deltaTime()); }

// _time is the share of the current phase already played, so with a duration of 0.25 s a frame of
// 0.05 s adds 0.2. The min makes it land on exactly 1, which the equality tests rely on to end a
// phase.
void CounterNum::Step(float delta) {
    if (_isShow) {
        _time = std::min(_time + delta / _showDuration, 1.0f);
        SetScale(_maxScale + (1 - _maxScale) * engine::Mathf::Clamp01(TTween::OutSine(_time)));
        SetAlpha(TTween::InCirc(_time));
        if (_time == 1) _isShow = false;
    }
    if (_isHide) {
        _time = std::min(_time + delta / _hideDuration, 1.0f);
        SetScale(1 + (_minScale - 1) * engine::Mathf::Clamp01(TTween::InSine(_time)));
        // Alpha reaches zero at about 0.71 of the phase, so the digit has faded out before it
        // stops shrinking.
        SetAlpha(1 - 1.4f * _time);
        if (_time == 1) Disable();
    }
}

engine::Task<> RespawnCounter::StartSmallCounterAsync(float time, std::function<bool()> isStopped) {
    // The counter may be destroyed during the wait, so its members are touched only after this
    // handle has been checked.
    engine::Handle<RespawnCounter> self(this);
    int last = -1;
    // last and isStopped can be captured by reference because they live in the coroutine's frame,
    // which lasts through this wait.
    co_await Common::Async::WaitSeconds(
        time,
        [this, self, time, &last, &isStopped](float left) {
            if (!self) return false;
            _time = left;
            if (_circle) _circle->fillAmount = engine::Mathf::Clamp01(left / time);
            // Rounding up shows 3 while 2.4 seconds are left; the digit pops again only when the
            // whole second changes.
            const int n = static_cast<int>(std::ceil(left));
            if (n != last) {
                last = n;
                if (CounterNum* digit = _nums[0]) {
                    digit->SetNumber(n);
                    digit->Show();
                }
            }
            return !isStopped();
        },
        this);
    if (!self) co_return;
    _time = 0;
    if (_nums[0]) _nums[0]->Disable();
}

void RespawnCounter::DisabelCount() {
    for (CounterNum* num : _nums)
        if (num) num->Disable();
    _currentAction = Action::None;
}

void RespawnCounter::StartSmallCounter() { Begin(_noADDuration, Action::Short); }
void RespawnCounter::StartLargeCounter() { Begin(_withAdDuration, Action::Long); }

void RespawnCounter::Begin(int duration, Action action) {
    if (_circle) _circle->fillAmount = 1;
    _time = static_cast<float>(duration);
    _currentCount = duration;
    _index = 0;
    _circleFactor = 1.0f / static_cast<float>(duration);
    _currentAction = action;
    if (CounterNum* digit = _nums[0]) {
        digit->SetNumber(_currentCount);
        digit->Show();
    }
}

// After the flip _index names the digit for the next number, and 1 - _index the outgoing one:
// going from 0 to 1 hides _nums[0].
void RespawnCounter::SwitchDigit() {
    _index = 1 - _index;
    if (CounterNum* other = _nums[static_cast<size_t>(1 - _index)]) other->Hide();
}

void RespawnCounter::Update() {
    if (_currentAction != Action::None) FrameCount(_currentAction == Action::Long);
}

void RespawnCounter::FrameCount(bool withAd) {
    _time = std::max(_time - engine::Time::deltaTime(), 0.0f);
    if (_circle) _circle->fillAmount = _circleFactor * _time;
    const int n = static_cast<int>(std::ceil(_time));
    // With the defaults of 10 and 8 this is met after two seconds. Clearing the action stops
    // Update from counting, so the following frames, still at 8, do not request the advertisement
    // again.
    if (withAd && n == _showAdTime) {
        // The long count hands over to the advertisement; the resume from it ends the count.
        _currentAction = Action::None;
        if (_levelSettings && _levelSettings->IsOpened()) _levelSettings->CloseWindow();
        _isShowInterstitial = true;
        if (Game::Ad) Game::Ad->ShowInterstitial(kAdPlacement, nullptr);
        return;
    }
    if (_time == 0) {
        _currentAction = Action::None;
        SwitchDigit();
        if (_onCounterDone) _onCounterDone();
        DisabelCount();
        return;
    }
    if (n != _currentCount) {
        _currentCount = n;
        SwitchDigit();
        if (CounterNum* digit = _nums[static_cast<size_t>(_index)]) {
            digit->SetNumber(n);
            digit->Show();
        }
    }
}

// Only a resume that follows the advertisement request ends the count; other pauses change nothing
// here.
void RespawnCounter::OnApplicationPause(bool paused) {
    if (paused || !_isShowInterstitial) return;
    if (_onCounterDone) _onCounterDone();
    DisabelCount();
    _isShowInterstitial = false;
}

}  // namespace Tolvern
