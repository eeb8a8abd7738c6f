/*
 * Limits rewarded advertisements by giving each of three slots a 60-second cool-down.
 * OnRewardWatched takes a free slot, asks the time service for a stamp and makes sure the shared
 * countdown coroutine runs; that coroutine lowers all running slots once a second and frees those
 * that reach zero. The seconds are not saved on each step, so after a restart OnInternetEnable
 * works out from the stamps what is left and starts the countdown again. The views follow through
 * the counter's events: one switches a button, the other shows the shortest wait.
 */
#include "economy/slots/RewardShowCounter.h"

#include <limits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Handle.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

using Saves::GameTime;
using Saves::PlayerPrefsExtension;

// ---------- one slot ----------

void RewardShow::Save() const {
    // Each slot has its own pair of keys, formed from the prefix and its index, such as
    // RewardShowCounter_Time0 for the first.
    PlayerPrefsExtension::SetString(TimeKey + std::to_string(_rewardIndex), StartLootboxTime);
    PlayerPrefsExtension::SetInt(TimerTimeKey + std::to_string(_rewardIndex), TimerTime);
}

// A slot that was never saved gets 0 seconds and is therefore free.
void RewardShow::Load() {
    StartLootboxTime = PlayerPrefsExtension::GetString(TimeKey + std::to_string(_rewardIndex), "");
    TimerTime = PlayerPrefsExtension::GetInt(TimerTimeKey + std::to_string(_rewardIndex), 0);
}

bool RewardShow::AbsenceTimeCalculate(const engine::DateTime& now, const std::string& format, int seconds) {
    engine::DateTime stamp;
    // Leaves the slot untouched on failure, so the caller decides what becomes of it.
    if (!engine::DateTime::TryParseExact(StartLootboxTime, format, stamp)) return false;
    const double away = (now - stamp).TotalSeconds();
    // The elapsed time is held between 0 and the full cool-down. With 60 seconds, a stamp 45
    // seconds old leaves 15, while one two hours old counts as 60 and frees the slot.
    const int elapsed = away <= 0 ? 0 : away >= seconds ? seconds : GameTime::GetTimeInSeconds(now - stamp);
    if (elapsed >= seconds)
        ResetData();
    else
        TimerTime = seconds - elapsed;
    return true;
}

// ---------- counter ----------

void RewardShowCounter::Awake() { Load(); }

bool RewardShowCounter::IsCanWatchReward() const {
    for (const RewardShow& s : _startLootboxTime)
        if (s.IsCanShow()) return true;
    return false;
}

int RewardShowCounter::GetCountOfStartedTimerReward() const {
    int n = 0;
    for (const RewardShow& s : _startLootboxTime)
        if (s.IsTimerStart()) ++n;
    return n;
}

// Returns the first free slot, or -1 when all are cooling down. The result also serves as an array
// position, which holds because the array is built with indices 0, 1 and 2 in order.
int RewardShowCounter::GetRewardIndexWithFreeTimer() const {
    for (const RewardShow& s : _startLootboxTime)
        if (s.TimerTime < 1) return s.RewardIndex();
    return -1;
}

void RewardShowCounter::OnRewardWatched() {
    // With at most two of the three slots running, the search below is sure to find a free one and
    // cannot return -1.
    if (GetCountOfStartedTimerReward() > 2) {
        engine::Debug::LogError("YOU NEED CHECK THIS BEFORE");
        return;
    }
    const int index = GetRewardIndexWithFreeTimer();
    RequestStamp(index);
    // Must be set before the countdown starts, because the coroutine ends at once when no slot is
    // running.
    _startLootboxTime[index].TimerTime = SecondsToResetTimer;
    if (!_isCoroutineTimerStart) StartCountdown();
    Save(index);
    // Raised when this watch has taken the last free slot.
    if (!IsCanWatchReward()) OnBlockReward.Raise();
}

// The slot's cool-down does not wait for this answer. If the request fails, the countdown goes on
// and the stamp stays as it was.
void RewardShowCounter::RequestStamp(int index) {
    engine::Handle<RewardShowCounter> self(this);
    engine::HttpClient::Get(
        "https://" + GameTime::TimeServiceHost + "/time.php",
        [self, index](const engine::HttpResult& result) {
            RewardShowCounter* counter = self.Get();
            if (!counter || !result.isSuccess()) return;
            try {
                counter->_startLootboxTime[index].StartLootboxTime = GameTime::FromJSONToFormat(result.body);
                // Saves the seconds left at this moment together with the new stamp.
                counter->Save(index);
            } catch (const std::exception& e) {
                std::string message = e.what();
                if (auto* ex = dynamic_cast<const engine::Exception*>(&e)) message = ex->Message();
                engine::Debug::LogError("Connection Error: " + message);
            }
        },
        GameTime::TimeRequestTimeoutSeconds);
}

void RewardShowCounter::StartCountdown() {
    // While the object is inactive nothing starts and the running flag stays off, so a later call
    // can try again.
    if (!isActiveAndEnabled()) return;
    StartCoroutine(Countdown());
}

engine::IEnumerator RewardShowCounter::Countdown() {
    _isCoroutineTimerStart = true;
    for (;;) {
        // Checked before each wait, so the coroutine ends once the last slot is free. Clearing the
        // flag lets the next watch start a new one.
        if (GetCountOfStartedTimerReward() == 0) {
            _isCoroutineTimerStart = false;
            co_return;
        }
        co_yield engine::WaitForSeconds(1);
        for (int i = 0; i < ShowCount; ++i) {
            RewardShow& s = _startLootboxTime[i];
            // A slot that is already free is reset again on every pass, so listeners of
            // OnActivateReward must cope with repeated calls.
            if (s.TimerTime <= 0) {
                ResetRewards(i);
                continue;
            }
            --s.TimerTime;
            if (s.TimerTime <= 0) ResetRewards(i);
        }
        // Raised after all slots have been stepped, so a listener sees every slot at the same
        // second.
        OnTimerDecrease.Raise();
    }
}

// Brings the saved cool-downs up to the server's time. At 10:00:30, a stamp of 10:00:00 leaves 30
// seconds, one of 09:58:00 frees the slot, and one of 10:01:00 lies ahead of the clock and frees
// it too.
void RewardShowCounter::OnInternetEnable(const std::string& actualTimeString) {
    engine::DateTime now;
    if (!engine::DateTime::TryParseExact(actualTimeString, Format, now)) {
        engine::Debug::LogWarning("RewardShowCounter: the server time '" + actualTimeString + "' does not parse");
        return;
    }
    std::string damaged, future;
    for (RewardShow& s : _startLootboxTime) {
        if (s.TimerTime <= 0) continue;
        engine::DateTime stamp;
        // Tested before the re-basing, which treats a negative gap as no time passed and would
        // give the slot a full cool-down.
        if (engine::DateTime::TryParseExact(s.StartLootboxTime, Format, stamp) && stamp > now) {
            // Watched after the server's time: no watch of this game, so no watch at all.
            s.ResetData();
            future += (future.empty() ? "" : ", ") + std::to_string(s.RewardIndex());
            continue;
        }
        if (!s.AbsenceTimeCalculate(now, Format, SecondsToResetTimer)) {
            // Its watch time is unknown: the slot is counted as free rather than blocking the
            // re-basing of the others.
            s.ResetData();
            damaged += (damaged.empty() ? "" : ", ") + std::to_string(s.RewardIndex());
            continue;
        }
        // Loading the slots does not start the countdown, so a slot still cooling down starts it
        // here unless it already runs.
        if (s.IsTimerStart() && !_isCoroutineTimerStart) StartCountdown();
    }
    if (!damaged.empty())
        engine::Debug::LogWarning("RewardShowCounter: advertisement slot " + damaged +
                                  " had no readable watch time and is free again");
    if (!future.empty())
        engine::Debug::LogWarning("RewardShowCounter: advertisement slot " + future +
                                  " had a watch time later than the clock (" + actualTimeString + ") and is free again");
    // Tells the buttons when the re-basing has left no slot free.
    if (!IsCanWatchReward()) OnBlockReward.Raise();
}

std::string RewardShowCounter::GetShortestTimerTime() const {
    // The text stays empty while any slot is free, as there is nothing to wait for. With 42, 12
    // and 55 seconds left, the 12 is shown.
    if (GetCountOfStartedTimerReward() < ShowCount) return "";
    int shortest = std::numeric_limits<int>::max();
    for (const RewardShow& s : _startLootboxTime)
        if (s.TimerTime > 0 && s.TimerTime < shortest) shortest = s.TimerTime;
    if (shortest == std::numeric_limits<int>::max()) return "";
    return GameTime::ConvertTimeJSONStringToText(GameTime::ConvertFromSecondsToJSONTime(static_cast<float>(shortest)));
}

void RewardShowCounter::ResetRewards(int index) {
    // Reset before the event, so a listener that asks the counter already finds this slot free.
    _startLootboxTime[index].ResetData();
    OnActivateReward.Raise();
    Save(index);
}

void RewardShowCounter::ResetAll() {
    for (int i = 0; i < ShowCount; ++i) ResetRewards(i);
}

void RewardShowCounter::Save(int index) { _startLootboxTime[index].Save(); }

void RewardShowCounter::Load() {
    for (RewardShow& s : _startLootboxTime) s.Load();
}

// ---------- views ----------

void RewardButtonView::OnEnable() {
    // The tokens belong to this counter's events, so the same counter has to stay assigned until
    // OnDisable removes them.
    if (!_rewardShowCounter) return;
    _a = _rewardShowCounter->OnActivateReward.Add([this] { OnActivateButton(); });
    _b = _rewardShowCounter->OnBlockReward.Add([this] { OnDisableButton(); });
}

void RewardButtonView::OnDisable() {
    if (!_rewardShowCounter) return;
    _rewardShowCounter->OnActivateReward.Remove(_a);
    _rewardShowCounter->OnBlockReward.Remove(_b);
}

void RewardButtonView::OnActivateButton() {
    if (_button) _button->interactable = true;
}

void RewardButtonView::OnDisableButton() {
    if (_button) _button->interactable = false;
}

void RewardCounterTimerView::OnEnable() {
    if (_rewardShowCounter) _t = _rewardShowCounter->OnTimerDecrease.Add([this] { OnTimer(); });
}

void RewardCounterTimerView::OnDisable() {
    if (_rewardShowCounter) _rewardShowCounter->OnTimerDecrease.Remove(_t);
}

void RewardCounterTimerView::OnTimer() {
    // The pass that frees a slot also raises this event, so the text is cleared in that same pass.
    if (_timerText && _rewardShowCounter) _timerText->SetText(_rewardShowCounter->GetShortestTimerTime());
}

}  // namespace Tolvern
