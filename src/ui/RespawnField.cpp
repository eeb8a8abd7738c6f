#include "ui/RespawnField.h"

#include <charconv>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace Tolvern {

engine::Task<> RespawnField::StartRespawnAsync(float seconds) {
    const unsigned run = ++_run;
    engine::Handle<RespawnField> self(this);
    _isCounting = true;
    _timeLeft = seconds;
    _lastCountdown = seconds;
    _shownSeconds = -1;
    if (_screen) _screen->SetActive(true);
    ShowSeconds();
    while (_timeLeft > 0) {
        co_await engine::NextFrame();
        // The screen went with its scene, or a later countdown took over: this one is over.
        if (!self || _run != run) co_return;
        _timeLeft -= engine::Time::deltaTime();
        ShowSeconds();
    }
    _isCounting = false;
    _timeLeft = 0;
    if (_screen) _screen->SetActive(false);
}

void RespawnField::ForcePrematureRespawn() {
    if (_isCounting) _timeLeft = 0;
}

void RespawnField::ShowSeconds() {
    if (!_timerText) return;
    const int seconds = _timeLeft > 0 ? static_cast<int>(std::ceil(_timeLeft)) : 0;
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
    _timerText->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace Tolvern
