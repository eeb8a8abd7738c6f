/*
 * Obtains the date and time from a web service and counts it on in game time. A poll watches
 * reachability; each change to online sends a request, whose answer sets ActualTime and starts the
 * one-second tick, while a change to offline clears the flags and makes pending answers stale.
 * Listeners learn of this through static events, raised after the static state they read has been
 * updated. Start also runs a separate check of the saved loot boxes.
 */
#include "saves/GameTime.h"

#include <cmath>

#include "economy/IPersonalLootboxTimer.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/scene/Handle.h"
#include "engine/text/Math.h"
#include "engine/time/Time.h"
#include "saves/LootboxTimeLoader.h"
#include "saves/Save.h"

namespace Tolvern::Saves {

using engine::NetworkReachability;

// ---------- text helpers ----------

std::string GameTime::IntToString(int number) {
    return number <= 9 ? "0" + std::to_string(number) : std::to_string(number);
}

std::string GameTime::FromJSONToFormat(const std::string& json) {
    std::optional<TimeJSON> t = TimeJSON::Parse(json);
    if (!t) return "";
    return IntToString(t->day) + "/" + IntToString(t->month) + "/" + std::to_string(t->year) + " " +
           IntToString(t->hour) + ":" + IntToString(t->minute) + ":" + IntToString(t->second);
}

int GameTime::GetTimeInSeconds(const engine::TimeSpan& timeSpan) {
    // One day, 2 hours, 3 minutes and 4 seconds give 86400 + 7200 + 180 + 4 = 93784; fractions of
    // a second are dropped.
    return timeSpan.Days() * 86400 + timeSpan.Hours() * 3600 + timeSpan.Minutes() * 60 + timeSpan.Seconds();
}

TimeJSONString GameTime::ConvertFromSecondsToJSONTime(float s) {
    TimeJSONString result;
    // Far beyond any real countdown, and below the point where the hour count would overflow
    // its field: a larger value can only be damaged data, shown at this cap.
    constexpr float kLongest = 1.0e12f;
    // Written as a negated comparison because NaN fails s > 0 and so lands here too, together with
    // zero, negative and infinite values.
    if (!(s > 0) || std::isinf(s)) {
        result.TextTime = ConvertTimeJSONStringToText(result);
        return result;
    }
    // The cap of 1.0e12 seconds is about 277.8 million hours, which still fits an int.
    s = std::fmin(s, kLongest);
    float m = s / 60.0f;
    float truncated = std::trunc(m);
    // For 59.7 s, m is 0.995 and truncated is 0, so the product is -59.7, rounded to -60 and made
    // positive. With w = 0 the total is 60, which splits into 0 hours, 1 minute and 0 seconds.
    int second = static_cast<int>(std::fabs(engine::Math::Round((truncated - m) * 60.0f)));
    long long w = static_cast<long long>(std::floor(m));
    // The seconds round to 60 just below a whole minute: carry them rather than show ":60".
    long long total = w * 60 + second;
    result.hour = static_cast<int>(total / 3600);
    result.minute = static_cast<int>(total / 60 % 60);
    result.second = static_cast<int>(total % 60);
    result.TextTime = ConvertTimeJSONStringToText(result);
    return result;
}

std::string GameTime::ConvertTimeJSONStringToText(const TimeJSONString& t) {
    return IntToString(t.hour) + ":" + IntToString(t.minute) + ":" + IntToString(t.second);
}

// The service host and the time-out are settings and keep their values here.
void GameTime::ResetStatics() {
    LastTime.clear();
    IsEnterWithInternet = false;
    IsConnectedToInternet = false;
    ActualTime = engine::DateTime::MinValue();
    OnInternetEnable.Clear();
    OnInternetDisable.Clear();
    OnDataInitialized.Clear();
    OnTimerTick.Clear();
}

// ---------- component ----------

void GameTime::Awake() {
    ActualTime = engine::DateTime::MinValue();
}

void GameTime::Start() {
    StartCoroutine(ConnectivityPoll());
    StartUpCheck();
}

engine::IEnumerator GameTime::ConnectivityPoll() {
    // The first check comes without a delay, the later ones 0.2 s apart.
    float delay = 0.0f;
    for (;;) {
        co_yield engine::WaitForSeconds(delay);
        CheckConnectivity();
        delay = 0.2f;
    }
}

// Acts on changes between reachable and not reachable. Going from one kind of network to another
// matches neither branch and sends nothing. The previous status starts as not reachable, so
// starting online counts as a change, while starting offline raises no event here.
void GameTime::CheckConnectivity() {
    int r = static_cast<int>(engine::Reachability::Get());
    bool reachable = r != static_cast<int>(NetworkReachability::NotReachable);
    bool wasReachable =
        _previousApplicationInternetStatus != static_cast<int>(NetworkReachability::NotReachable);
    if (reachable && !wasReachable) {
        IsConnectedToInternet = true;
        _previousApplicationInternetStatus = r;
        StartCoroutine(TimeRequest());
    } else if (!reachable && wasReachable) {
        _previousApplicationInternetStatus = r;
        // Requests still under way carry the old number, so their answers are dropped when they
        // arrive.
        ++_requestGeneration;
        IsEnterWithInternet = false;
        IsConnectedToInternet = false;
        OnInternetDisable.Raise();
    }
}

engine::IEnumerator GameTime::TimeRequest() {
    co_yield engine::WaitForFixedUpdate{};
    // The answer may come after this component is gone, so the callback holds a handle and looks
    // the object up again instead of keeping this.
    engine::Handle<GameTime> self(this);
    int generation = _requestGeneration;
    engine::HttpClient::Get(
        "https://" + TimeServiceHost + "/time.php",
        [self, generation](const engine::HttpResult& result) {
            GameTime* clock = self.Get();
            if (!clock || generation != clock->_requestGeneration) return;
            clock->OnTimeAnswer(result);
        },
        TimeRequestTimeoutSeconds);
}

void GameTime::OnTimeAnswer(const engine::HttpResult& result) {
    if (!result.isSuccess()) {
        RaiseDataInitializedOnce();
        return;
    }
    std::string lastTime;
    try {
        // An answer without a time (an empty body, "null") is as unusable as a garbled one:
        // taking it would report the server time as known while the clock still reads year 1.
        std::optional<TimeJSON> answer = TimeJSON::Parse(result.body);
        if (!answer) throw engine::FormatException("The time service answered without a time.");
        engine::DateTime time = answer->GetDateTime();
        // Both conversions run before ActualTime is assigned. If either throws, as for month 13,
        // the clock and LastTime keep their former values.
        lastTime = FromJSONToFormat(result.body);
        ActualTime = time;
    } catch (const std::exception& e) {
        std::string message = e.what();
        if (auto* ex = dynamic_cast<const engine::Exception*>(&e)) message = ex->Message();
        engine::Debug::LogError("Connection Error: " + message);
        RaiseDataInitializedOnce();
        return;
    }
    IsEnterWithInternet = true;
    LastTime = lastTime;
    OnInternetEnable.Raise(LastTime);
    // A later answer replaces ActualTime but must not start a second chain of ticks, which would
    // make the clock run twice as fast. The first tick runs at once, so an answer of 07:08:09
    // reads 07:08:10 straight afterwards.
    if (!_isCalculationTimerStart) {
        _isCalculationTimerStart = true;
        _nextTickDue = engine::Time::timeAsDouble();
        TimerTick();
    }
    RaiseDataInitializedOnce();
}

// Catches up every step that has come due, then schedules itself for the next one. With a step due
// at 10.0 and now at 12.3, the loop runs for 10, 11 and 12, leaves 13.0 as due and waits 0.7 s.
void GameTime::TimerTick() {
    double now = engine::Time::timeAsDouble();
    while (_nextTickDue <= now) {
        _nextTickDue += 1.0;
        // an answer at the very end of the calendar stops the clock there instead of throwing
        if (ActualTime.Ticks() <= engine::DateTime::MaxTicks - engine::TimeSpan::TicksPerSecond)
            ActualTime = ActualTime.AddSeconds(1);
        OnTimerTick.Raise();
    }
    Invoke(
        "TimerTick", [this] { TimerTick(); }, static_cast<float>(_nextTickDue - now));
}

// Reached after a failed request as well as a good one, so listeners waiting for the first result
// are released either way.
void GameTime::RaiseDataInitializedOnce() {
    if (_isDataWasInitialized) return;
    _isDataWasInitialized = true;
    OnDataInitialized.Raise();
}

// With no saved boxes it reports the data as initialized immediately. Otherwise that event is left
// to the first time answer, and a short box at the front of the list has its timer told how long
// the player was away.
void GameTime::StartUpCheck() {
    const auto& saved = Save::LootboxTime::SaveLootTime;
    if (!saved || saved->empty()) {
        OnDataInitialized.Raise();  // not through the once-only path: it may come again
        return;
    }
    const LootSavingController::SaveLittleLootbox& first = saved->front();
    if (first.IsShortLootBox) {
        LootboxTimeLoader* loader = LootboxTimeLoader::_.Get();
        if (IPersonalLootboxTimer* timer = loader ? loader->FirstLootboxTimer() : nullptr)
            timer->AbsenceTime(static_cast<float>(loader->timePlayerAbsence), first.LootboxStateIndex,
                               first.ItemIndexID, IsConnectedToInternet);
    }
    if (!IsConnectedToInternet) OnInternetDisable.Raise();
}

// MinValue marks a clock that has had no usable answer yet.
engine::DateTime GameTime::TrustedNow() {
    return ActualTime > engine::DateTime::MinValue() ? ActualTime : engine::DateTime::Now();
}

}  // namespace Tolvern::Saves
