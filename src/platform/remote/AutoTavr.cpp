#include "platform/remote/AutoTavr.h"

#include "engine/log/Debug.h"
#include "platform/remote/AutoTavrNetwork.h"
#include "platform/remote/AutoTavrSave.h"
#include "platform/remote/AutoTavrVariables.h"
#include "platform/remote/FloatAT.h"

namespace Tolvern {

using AT::ATMap;

namespace {
ATMap EventOf(const std::string& eventId) {
    ATMap params = AT::BaseParams::GetParams();
    AT::Set(params, "event_id", eventId);
    return params;
}
ATMap LevelEvent(const std::string& eventId, int level) {
    ATMap params = EventOf(eventId);
    AT::Set(params, "event_level", static_cast<int32_t>(level));
    return params;
}
}  // namespace

void AutoTavr::Post(ATMap parameters, std::function<void()> callback) {
    AT::AutoTavrNetwork::PostRequest(std::move(parameters), std::move(callback));
}

void AutoTavr::Initialize(std::function<void()> initializationCallBack) {
    _initialized = true;
    AT::AutoTavrSave::Initialize();
    ReportEvent("initialization", std::move(initializationCallBack));
}

void AutoTavr::LevelStarted(int level) { Post(LevelEvent("level_start", level)); }
void AutoTavr::LevelWin(int level) { Post(LevelEvent("level_win", level)); }
void AutoTavr::LevelLose(int level) { Post(LevelEvent("level_lose", level)); }
void AutoTavr::InterstitialWatched(int level) { Post(LevelEvent("interstitial_watched", level)); }
void AutoTavr::RewardedWathed(int level) { Post(LevelEvent("rewarded_watched", level)); }

void AutoTavr::AdRevenuePaid(double revenue, int level) {
    ATMap params = EventOf("revenue_paid");
    AT::Set(params, "event_value", revenue);
    AT::Set(params, "event_level", static_cast<int32_t>(level));
    Post(std::move(params));
}

void AutoTavr::ReportEvent(const ATMap& parameters) {
    ATMap params = AT::BaseParams::GetParams();
    for (const auto& [key, value] : parameters) {
        if (!AT::Add(params, key, value)) {
            engine::Debug::LogError("An item with the same key has already been added. Key: " + key);
            return;
        }
    }
    Post(std::move(params));
}

void AutoTavr::ReportEvent(const std::string& eventName, std::function<void()> reportCallback) {
    Post(EventOf(eventName), std::move(reportCallback));
}

void AutoTavr::ReportPing() { Post(EventOf("ping")); }

AT::ATInfo AutoTavr::Info() { return AT::BaseParams::GetInfo(); }

void AutoTavr::ClearSave() { AT::AutoTavrSave::ClearSave(); }

float AutoTavr::GetFloat(const std::string& name, float defaultValue) {
    if (auto* var = dynamic_cast<AT::detail::Variable<float>*>(AT::AutoTavrVariables::Find(name)))
        return var->value();
    if (auto stored = AT::AutoTavrVariables::GetValueOfName(name))
        if (auto* d = std::get_if<double>(&*stored)) return static_cast<float>(*d);
    return defaultValue;
}

std::vector<std::string> AutoTavr::ReportedEvents() {
    std::vector<std::string> ids;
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
}

}  // namespace Tolvern
