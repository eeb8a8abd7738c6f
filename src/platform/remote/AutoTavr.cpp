/*
 * Turns game calls into parameter maps and hands them to the network queue. An event starts from
 * the base parameters, gains its own pairs and goes through Post, which restarts the session timer
 * if asked. Initialize connects the timer's callbacks to pings and must load the queue before the
 * version store is written. Level events also drive the frame counter when counting is on: the
 * start activates it, and a win or loss reads and clears it.
 */
#include "platform/remote/AutoTavr.h"

#include "engine/log/Debug.h"
#include "platform/remote/ATDebugPopUp.h"
#include "platform/remote/ATFpsCounter.h"
#include "platform/remote/ATSessionHandler.h"
#include "platform/remote/ATSettingsSO.h"
#include "platform/remote/AutoTavrCache.h"
#include "platform/remote/AutoTavrNetwork.h"
#include "platform/remote/AutoTavrSave.h"
#include "platform/remote/AutoTavrVariables.h"
#include "platform/remote/FloatAT.h"

namespace Tolvern {

using AT::ATMap;

namespace {
ATMap EventOf(const std::string& eventId) {
    ATMap params = AT::BaseParams::GetParams();
    // Set, unlike Add, also overwrites an "event_id" that the base parameters might hold.
    AT::Set(params, "event_id", eventId);
    return params;
}
ATMap LevelEvent(const std::string& eventId, int level) {
    ATMap params = EventOf(eventId);
    AT::Set(params, "event_level", static_cast<int32_t>(level));
    return params;
}
// A level's end: its frames and seconds when counting, and the counter starts over.
void AddFrames(ATMap& params) {
    if (!AT::ATSettingsSO::FPSCounting()) return;
    AT::ATFpsCounter& counter = AT::ATFpsCounter::Counter();
    // Pausing first keeps the time between levels out of the count. The values must be copied
    // before Reset, or the event would carry zeros.
    counter.Pause();
    counter.AddFpsCount(params);
    counter.Reset();
}
}  // namespace

void AutoTavr::Post(ATMap parameters, bool restartTimer, std::function<void()> callback) {
    // Instance creates the handler if needed, so an event may be posted before Initialize has run.
    if (restartTimer) AT::ATSessionHandler::Instance().OnEventSend();
    AT::AutoTavrNetwork::PostRequest(std::move(parameters), std::move(callback));
}

void AutoTavr::Initialize(std::function<void()> initializationCallBack) {
    _initialized = true;
    if (AT::ATSettingsSO::DebugMode()) {
        SubscribeDebug();
        AT::ATDebugPopUp::DrawText("Debug", "");
    }
    if (AT::ATSettingsSO::FPSCounting()) AT::ATFpsCounter::Counter().Reset();
    AT::ATSessionHandler& session = AT::ATSessionHandler::Instance();
    // These are assignments, so a repeated call replaces the handlers instead of adding to them.
    session.OnPause = [] { ReportPing(); };
    session.OnResume = [] { ReportPing(); };
    session.OnTimeout = [] { ReportPing(); };
    // This must come before AutoTavrSave::Initialize. LoadCache tells the old file form from the
    // current one by whether a version is stored; once the version is written, an old file would
    // be parsed as a current one.
    AT::AutoTavrCache::LoadCache();
    AT::AutoTavrSave::Initialize();
    ReportEvent("initialization", std::move(initializationCallBack));
}

void AutoTavr::SubscribeDebug() {
    AT::AutoTavrNetwork::OnSend.push_back(&OnSendData);
    AT::AutoTavrNetwork::OnReceive.push_back(&OnReceiveData);
    AT::AutoTavrNetwork::OnError.push_back(&OnReceiverError);
}

void AutoTavr::OnSendData(const std::string& text) {
    engine::Debug::Log("OnSendData: \n" + text);
    AT::ATDebugPopUp::DrawText(text, "[Send]");
}
void AutoTavr::OnReceiveData(const std::string& text) {
    engine::Debug::Log("OnReceiveData: \n" + text);
    AT::ATDebugPopUp::DrawText(text, "[Receive]");
}
void AutoTavr::OnReceiverError(const std::string& text) {
    engine::Debug::Log("OnReceiveError: \n" + text);
    AT::ATDebugPopUp::DrawText(text, "[Error]");
}

void AutoTavr::LevelStarted(int level) {
    ATMap params = LevelEvent("level_start", level);
    // Activate does not clear the totals. They start from zero because Initialize and each level
    // end reset them, so a level started again without a win or loss adds to the earlier count.
    if (AT::ATSettingsSO::FPSCounting()) AT::ATFpsCounter::Counter().Activate();
    Post(std::move(params), true);
}
void AutoTavr::LevelWin(int level) {
    ATMap params = LevelEvent("level_win", level);
    AddFrames(params);
    Post(std::move(params), true);
}
void AutoTavr::LevelLose(int level) {
    ATMap params = LevelEvent("level_lose", level);
    AddFrames(params);
    Post(std::move(params), true);
}
void AutoTavr::InterstitialWatched(int level) { Post(LevelEvent("interstitial_watched", level), true); }
void AutoTavr::RewardedWathed(int level) { Post(LevelEvent("rewarded_watched", level), true); }

void AutoTavr::AdRevenuePaid(double revenue, int level) {
    ATMap params = EventOf("revenue_paid");
    AT::Set(params, "event_value", revenue);
    AT::Set(params, "event_level", static_cast<int32_t>(level));
    // The timer is left alone, so a revenue event does not put off the next time-out ping.
    Post(std::move(params), false);
}

void AutoTavr::ReportEvent(const ATMap& parameters) {
    ATMap params = AT::BaseParams::GetParams();
    for (const auto& [key, value] : parameters) {
        // Add also refuses a key that appears twice in the caller's own map. Returning here drops
        // the whole event and leaves the session timer untouched.
        if (!AT::Add(params, key, value)) {
            engine::Debug::LogError("An item with the same key has already been added. Key: " + key);
            return;
        }
    }
    Post(std::move(params), true);
}

void AutoTavr::ReportEvent(const std::string& eventName, std::function<void()> reportCallback) {
    Post(EventOf(eventName), true, std::move(reportCallback));
}

void AutoTavr::ReportPing() { Post(EventOf("ping"), true); }

AT::ATInfo AutoTavr::Info() { return AT::BaseParams::GetInfo(); }

void AutoTavr::ClearSave() {
    AT::AutoTavrSave::ClearSave();
    AT::AutoTavrCache::Clear();
}

float AutoTavr::GetFloat(const std::string& name, float defaultValue) {
    // The cast gives null both for an unregistered name and for a variable of another type; either
    // way the stored value is tried next.
    if (auto* var = dynamic_cast<AT::detail::Variable<float>*>(AT::AutoTavrVariables::Find(name)))
        return var->value();
    if (auto stored = AT::AutoTavrVariables::GetValueOfName(name))
        if (auto* d = std::get_if<double>(&*stored)) return static_cast<float>(*d);
    return defaultValue;
}

std::vector<std::string> AutoTavr::ReportedEvents() {
    std::vector<std::string> ids;
    // Requests whose "event_id" is absent or not a string are skipped, so the result can be
    // shorter than the queue.
    for (const ATMap& request : AT::AutoTavrNetwork::Queue())
        if (const AT::ATValue* id = AT::Find(request, "event_id"))
            if (auto* s = std::get_if<std::string>(id)) ids.push_back(*s);
    return ids;
}

void AutoTavr::ResetStatics() {
    _initialized = false;
    AT::AutoTavrNetwork::ResetStatics();
    AT::AutoTavrVariables::ResetStatics();
    AT::BaseParams::ResetStatics();
    // The next settings access reads the resource and the environment variable again.
    AT::ATSettingsSO::ResetStatics();
    AT::ATSessionHandler::ResetStatics();
    AT::ATFpsCounter::ResetStatics();
    AT::ATDebugPopUp::ResetStatics();
}

}  // namespace Tolvern
