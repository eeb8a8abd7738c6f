/*
 * Counts down the seconds until a slot's box opens and keeps the server time at which that
 * countdown began. StartTimer sets up the one-second steps, AdvanceTo runs those that are due
 * through Timer, and the step that reaches zero calls TimerPause, which makes the slot ready and
 * saves it. Alongside this, a fresh start asks the time service for the start time and repeats the
 * request after failures. The request generation ties each answer to its own countdown, so
 * whatever ends a countdown has to raise it. After an absence, LoadTimer takes over the saved
 * start and AbsenceTime rebuilds the slot and its remaining seconds.
 */
#include "economy/slots/PersonalLootboxTimer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "economy/LootContainer.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/text/TimeSpan.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"

namespace Tolvern {

namespace {
// How slot records keep a start time (the game clock's text form).
constexpr const char* kStartTimeFormat = "dd/MM/yyyy HH:mm:ss";
}  // namespace

using Saves::GameTime;

void PersonalLootboxTimer::Awake() {
    // A slot that was already assigned is kept.
    if (!_lootboxSlot) _lootboxSlot = GetComponent<LootboxSlot>();
}

bool PersonalLootboxTimer::IsOpen() const {
    return _lootboxSlot && _lootboxSlot->View() && _lootboxSlot->View()->IsCanOpen;
}

bool PersonalLootboxTimer::IsShortLootbox() const {
    // Short is recognised by the opening time alone, so a regular kind given exactly 5 seconds
    // would count as short too.
    return _lootboxSlot && _lootboxSlot->_lootboxSO && _lootboxSlot->_lootboxSO->_lootboxTimeToOpen == kShortSeconds;
}

int PersonalLootboxTimer::SlotStateIndex() const {
    return _lootboxSlot && _lootboxSlot->ActualState() ? _lootboxSlot->ActualState()->StateIndex() : 0;
}

int PersonalLootboxTimer::SlotBoxItemIndex() const {
    return _lootboxSlot && _lootboxSlot->_lootboxSO ? _lootboxSlot->_lootboxSO->_lootboxItemIndex : 0;
}

// Gives the share of time still left, not the share done: 1800 of 7200 seconds gives 0.25, and the
// value falls towards 0. Without a box the total is 0, which is caught before the division.
float PersonalLootboxTimer::PecentToOpen() const {
    const int total = _lootboxSlot && _lootboxSlot->_lootboxSO ? _lootboxSlot->_lootboxSO->_lootboxTimeToOpen : 0;
    return total > 0 ? _timeInSeconds / static_cast<float>(total) : 0;
}

// Only stores the record's values; nothing ticks yet. An active flag taken over here makes a later
// StartTimer treat the countdown as already begun and leave the saved start time alone.
void PersonalLootboxTimer::LoadTimer(const std::string& timerStartTime, bool isTimerActive, bool) {
    _timerStartTime = timerStartTime;
    _isTimerActive = isTimerActive;
}

int PersonalLootboxTimer::GetStartTimerCount() {
    return Saves::PlayerPrefsExtension::GetInt(StartTimerCountKey, 0);
}

void PersonalLootboxTimer::SetStartTimerCount(int count) {
    Saves::PlayerPrefsExtension::SetInt(StartTimerCountKey, count);
}

int PersonalLootboxTimer::StartTimerCount() {
    const int count = GetStartTimerCount() + 1;
    SetStartTimerCount(count);
    return count;
}

void PersonalLootboxTimer::ShowTime() {
    // The converted text is kept because Timer passes the same text on to the info panel.
    _timeJSONString = GameTime::ConvertFromSecondsToJSONTime(_timeInSeconds);
    if (_timerText) _timerText->SetText(_timeJSONString.TextTime);
}

void PersonalLootboxTimer::StartTimer(int timeInSecond, bool isAbsence) {
    _timeInSeconds = static_cast<float>(timeInSecond);
    ShowTime();
    // Only a start by the player counts, not one that resumes after an absence.
    if (!isAbsence) SetStartTimerCount(GetStartTimerCount() + 1);
    // While the steps already run, a further call changes only the seconds left; the step grid and
    // the start time stay.
    if (!_isTicking) {
        _isTicking = true;
        _nextTick = engine::Time::timeAsDouble() + 1;
        // An active flag without ticking means a countdown being resumed, whose start time is
        // already known. Only a fresh one notes its start and asks for the server time.
        if (!_isTimerActive) {
            _startedAt = engine::Time::unscaledTimeAsDouble();
            _startTimeTries = 0;
            // While the game clock already has the server time, that is the start until the
            // time service confirms it: a box whose request never succeeds still keeps it.
            if (GameTime::IsEnterWithInternet) {
                _timerStartTime = GameTime::ActualTime.ToString(kStartTimeFormat);
                // Set before saving so that the record holds a running timer.
                _isTimerActive = true;
                Saves::Save::LootboxTime::SaveLootBox(*this, _lootboxSlot ? _lootboxSlot->LootBoxIndex : 0);
            }
            RequestStartTime();
        }
    }
    _isTimerActive = true;
}

void PersonalLootboxTimer::Timer() {
    _timeInSeconds -= 1;
    ShowTime();
    if (_lootBoxInfoPanel) _lootBoxInfoPanel->SetTimerText(_timeJSONString.TextTime, _lootboxSlot);
    OnTimerTick.Raise();
    // Checked after the text and the tick event, so listeners still get the last step before the
    // slot turns ready.
    if (_timeInSeconds <= 0) TimerPause();
}

void PersonalLootboxTimer::StopTick() { _isTicking = false; }

void PersonalLootboxTimer::AdvanceTo(double now) {
    // Catches up after a long frame: with the next step due at 11 and now at 13.4, three steps run
    // and the next is due at 14. The due time moves on before Timer runs, and a step that ends the
    // countdown also ends the loop.
    while (_isTicking && now >= _nextTick) {
        _nextTick += 1;
        Timer();
    }
}

void PersonalLootboxTimer::TimerPause() {
    _isTimerActive = false;
    // the answer to a start-time request still out belongs to a box that is done
    ++_requestGeneration;
    if (_lootboxSlot) _lootboxSlot->SetReadyState();
    if (_lootBoxInfoPanel) _lootBoxInfoPanel->TimerFinish();
    StopTick();
    // Saved last, once the active flag is off and the slot has been made ready.
    Saves::Save::LootboxTime::SaveLootBox(*this, _lootboxSlot ? _lootboxSlot->LootBoxIndex : 0);
}

// Unlike TimerPause, this neither makes the slot ready nor saves its record.
void PersonalLootboxTimer::DisableTimer() {
    _timeInSeconds = 0;
    ++_requestGeneration;
    StopTick();
}

void PersonalLootboxTimer::RequestStartTime() {
    // Raising the generation makes this the one request whose answer is taken; answers to earlier
    // ones are dropped. The handle covers a timer that is gone by the time the answer arrives.
    const int generation = ++_requestGeneration;
    _requestSentAt = engine::Time::unscaledTimeAsDouble();
    engine::Handle<PersonalLootboxTimer> self(this);
    engine::HttpClient::Get(
        "https://" + GameTime::TimeServiceHost + "/time.php",
        [self, generation](const engine::HttpResult& result) {
            PersonalLootboxTimer* timer = self.Get();
            if (!timer || generation != timer->_requestGeneration) return;
            timer->OnStartTimeAnswer(result);
        },
        GameTime::TimeRequestTimeoutSeconds);
}

void PersonalLootboxTimer::OnStartTimeAnswer(const engine::HttpResult& result) {
    if (!result.isSuccess()) {
        // The start time stays what it was until a later try gets it.
        engine::Debug::LogWarning("-- Timer start time not received: " + result.error);
        RetryStartTime();
        return;
    }
    try {
        // An answer without a possible date is refused as a whole: a start time that does not
        // parse back would cost the box its progress at the next restore.
        std::optional<Saves::TimeJSON> answer = Saves::TimeJSON::Parse(result.body);
        // Thrown into the catch below, so an unreadable answer is logged and retried like any
        // other parsing failure.
        if (!answer) throw engine::FormatException("The time service answered without a time.");
        const engine::DateTime answered = answer->GetDateTime();
        // A later try asks when the timer had already run a while.
        const double ran = std::max(0.0, _requestSentAt - _startedAt);
        // If the timer started at 100.0 and this request went out at 105.4, 5 whole seconds are
        // taken off, so an answer of 12:00:10 is stored as 12:00:05.
        _timerStartTime = (answered - engine::TimeSpan::FromSeconds(std::floor(ran))).ToString(kStartTimeFormat);
    } catch (const std::exception& e) {
        std::string message = e.what();
        if (auto* ex = dynamic_cast<const engine::Exception*>(&e)) message = ex->Message();
        engine::Debug::LogError("Connection Error: " + message);
        RetryStartTime();
        return;
    }
    Saves::Save::LootboxTime::SaveLootBox(*this, _lootboxSlot ? _lootboxSlot->LootBoxIndex : 0);
    engine::Debug::Log("-- Set Timer Start: " + _timerStartTime);
}

void PersonalLootboxTimer::RetryStartTime() {
    if (!_isTimerActive) return;
    constexpr int last = static_cast<int>(std::size(kStartTimeRetrySeconds)) - 1;
    // Tries 0 to 3 wait 5, 15, 30 and 60 seconds. From then on the index is held at the last
    // entry, so every further wait is 60.
    const float pause = kStartTimeRetrySeconds[std::min(_startTimeTries, last)];
    ++_startTimeTries;
    const int generation = _requestGeneration;
    Invoke("RetryStartTime", [this, generation] {
        // Only for the same countdown: a box opened or emptied meanwhile has moved the generation.
        if (_isTimerActive && generation == _requestGeneration) RequestStartTime();
    }, pause);
}

void PersonalLootboxTimer::AbsenceTime(float absenceSeconds, int lootboxStateIndex, int itemIndexID,
                                       bool isConnection) {
    if (!_lootboxSlot) return;
    const bool recordShort = _lootboxSlot->IsRecordShort();
    int stateIndex = lootboxStateIndex;
    // For a short box the slot's own record decides which state is loaded, in place of the index
    // passed in.
    if (recordShort) stateIndex = (*Saves::Save::LootboxTime::SaveLootTime)[_lootboxSlot->LootBoxIndex].LootboxStateIndex;
    // The slot has to be loaded first: the total time is read from its box and the remaining time
    // is worked out by its state.
    _lootboxSlot->Load(stateIndex, itemIndexID, recordShort);
    _timeToOpen = _lootboxSlot->_lootboxSO ? _lootboxSlot->_lootboxSO->_lootboxTimeToOpen : 0;
    if (LootBoxUIView* view = _lootboxSlot->View()) view->SetSpriteByMaxLootboxTime(_timeToOpen);
    const float left =
        _lootboxSlot->ActualState()->AbsenceLootboxTime(absenceSeconds, lootboxStateIndex, itemIndexID, isConnection);
    _timeInSeconds = left;
    // A box whose time ran out during the absence no longer counts as running.
    if (left <= 0) _isTimerActive = false;
    ShowTime();
}

}  // namespace Tolvern
