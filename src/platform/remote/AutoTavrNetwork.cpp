/*
 * Sends stored requests one at a time and feeds each readable reply back into the queue, the
 * variables and the cohort. PostRequest stores a request and calls PostNext, which hands the
 * oldest one to PostV2; the reply callback there clears _isPost and takes the success or the error
 * path. A send is held back by _isPost, by _retryAt or by the lack of a service. A reply that
 * removed a request leads straight to the next one, while after an error the queue waits for a
 * later PostRequest. The state is static, so ResetStatics has to clear it between runs.
 */
#include "platform/remote/AutoTavrNetwork.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/text/DateTime.h"
#include "engine/time/Time.h"
#include "platform/remote/ATSettingsSO.h"
#include "platform/remote/AutoTavrCache.h"
#include "platform/remote/AutoTavrVariables.h"
#include "platform/remote/BaseParams.h"
#include "platform/remote/FirstStartHandler.h"
#include "platform/remote/JsonConverter.h"
#include "platform/remote/MonoAT.h"

namespace AT {

void HttpRemoteConfigService::Post(const std::string& body, std::function<void(const ATHttpReply&)> onDone) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = _url;
    request.body = body;
    request.contentType = "application/json";
    request.headers = {{"Authorization", "Bearer " + _apiToken}, {"Accept", "application/json"}};
    request.timeoutSeconds = _timeoutSeconds;
    engine::HttpClient::Send(std::move(request), [onDone = std::move(onDone)](const engine::HttpResult& r) {
        ATHttpReply reply;
        reply.status = r.responseCode;
        reply.body = r.body;
        // Status 0 stands for no HTTP response at all. Any other status, 404 and 500 included, is
        // an answer here, and PostV2 decides whether it counts as an error.
        if (r.responseCode == 0) {
            reply.transportFailed = true;
            reply.error = r.error.empty() ? std::string("no response") : r.error;
        } else {
            reply.statusName = engine::HttpStatusName(r.responseCode);
        }
        onDone(reply);
    });
}

const std::vector<ATMap>& AutoTavrNetwork::Queue() { return AutoTavrCache::Requests(); }

std::shared_ptr<IRemoteConfigService> AutoTavrNetwork::Service() {
    // A service set through SetService wins. Otherwise a new one is built on each call, so a
    // changed URL, token or RequestTimeoutSeconds applies from the next request.
    if (_service) return _service;
    if (ATSettingsSO::URL().empty()) return nullptr;
    return std::make_shared<HttpRemoteConfigService>(ATSettingsSO::URL(), ATSettingsSO::ApiToken(),
                                                     RequestTimeoutSeconds);
}

void AutoTavrNetwork::Raise(const std::vector<Notification>& list, const std::string& text) {
    const std::vector<Notification> copy = list;  // a handler may add another
    for (const auto& n : copy)
        if (n) n(text);
}

void AutoTavrNetwork::CreateMono() {
    if (_mono.Get()) return;
    _mono = engine::GameObject::Create("MonoAT")->AddComponent<MonoAT>();
}

void AutoTavrNetwork::TryPostRegisration(ATMap& request) {
    if (!FirstStartHandler::IsFirstStart()) return;
    // Replaces only an "event_id" the request already has; a request without one goes out
    // unchanged.
    if (ATValue* id = Find(request, "event_id")) *id = std::string("registration");
}

void AutoTavrNetwork::PostRequest(ATMap request, std::function<void()> onResponse) {
    CreateMono();
    _onResponse = std::move(onResponse);
    // Must come before AddRequest, so that the stored copy carries the changed "event_id" too.
    TryPostRegisration(request);
    AutoTavrCache::AddRequest(std::move(request), _isPost);
    PostNext();
}

void AutoTavrNetwork::PostNext() {
    // A pending back-off holds back new requests as well: only RetryIfDue and ResetStatics clear
    // _retryAt.
    if (_isPost || _retryAt || !AutoTavrCache::HasCacheRequest()) return;
    // No endpoint: the SDK is switched off and requests wait in their file.
    std::shared_ptr<IRemoteConfigService> service = Service();
    if (!service) return;
    // Fails before _isPost is set, so the next PostRequest is free to try again.
    if (engine::Reachability::Get() == engine::NetworkReachability::NotReachable) {
        OnRequestErrorV2("No internet!", "Check your connection!");
        return;
    }
    // Set before PostV2, because an OnSend handler may call PostRequest while PostV2 is still
    // running; that request is then only queued. PostV2 works on its own copy, so its edits do not
    // reach the queue.
    _isPost = true;
    PostV2(AutoTavrCache::GetOldestRequest());
}

void AutoTavrNetwork::TryAddDelay(ATMap& request) {
    ATValue* delay = Find(request, "delay");
    if (!delay) return;
    // Stays 0 when "time" is missing, is no text or does not parse. Otherwise it is the age in
    // seconds: a difference of 50,000,000 ticks / 1e7 gives 5.0.
    double seconds = 0;
    const ATValue* time = Find(request, "time");
    engine::DateTime built;
    if (const std::string* s = time ? std::get_if<std::string>(time) : nullptr;
        s && engine::DateTime::TryParseExact(*s, "MM/dd/yyyy HH:mm:ss", built))
        seconds = static_cast<double>(engine::DateTime::Now().Ticks() - built.Ticks()) / 1e7;
    *delay = seconds;
}

void AutoTavrNetwork::TryAddDebugMode(ATMap& request) {
    if (ATSettingsSO::DebugMode() && !Find(request, "debug")) Set(request, "debug", true);
}

void AutoTavrNetwork::PostV2(ATMap request) {
    TryAddDelay(request);
    TryAddDebugMode(request);
    // Only after TryAddDelay, which needs "time" to work out the delay that is sent in its place.
    std::erase_if(request, [](const auto& p) { return p.first == "time"; });
    const std::string body = JsonConverter::ConvertDictionaryToJson(request);
    const unsigned generation = _generation;
    std::shared_ptr<IRemoteConfigService> service = Service();
    service->Post(body, [generation](const ATHttpReply& reply) {
        if (generation != _generation) return;  // sent before a reset: nobody waits for it
        // Cleared before either path runs, since both can lead back to PostNext, which does
        // nothing while the flag is set.
        _isPost = false;
        if (reply.transportFailed) OnRequestErrorV2("No internet!", reply.error);
        else if (reply.status >= 200 && reply.status <= 299) OnRequestSuccessV2(reply.body);
        else OnRequestErrorV2(reply.statusName, reply.body);
    });
    Raise(OnSend, body);
}

ATMap AutoTavrNetwork::BoundedVars(const ATMap& vars) {
    ATMap kept;
    for (const auto& [name, value] : vars) {
        // Counts kept pairs, not those seen, so dropped ones use up no room: of 300 pairs whose
        // first 10 have empty names, pairs 11 to 266 are kept.
        if (kept.size() >= kMaxVariables) break;
        if (name.empty() || name.size() > kMaxNameLength) continue;
        if (const std::string* s = std::get_if<std::string>(&value); s && s->size() > kMaxTextLength) continue;
        kept.emplace_back(name, value);
    }
    return kept;
}

void AutoTavrNetwork::OnRequestSuccessV2(const std::string& body) {
    // Done before the body is parsed: a 2xx status alone ends the first start, even if the reply
    // turns out unreadable.
    if (FirstStartHandler::IsFirstStart()) FirstStartHandler::FirstStartOK();
    Raise(OnReceive, body);
    ATReceiveData result;
    try {
        result = JsonConverter::ConvertJsonToObject(body);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("AT error!!! The reply cannot be read: ") + e.what());
        return;
    }
    if (result.Vars) result.Vars = BoundedVars(*result.Vars);
    // An emptied cohort is ignored by SetCohort, so the one known before stays in force.
    if (result.Cohort.size() > kMaxCohortLength) result.Cohort.clear();
    // Comes before OnReceiveResult, whose callback may post again and must not find the answered
    // request still at the head of the queue.
    const size_t removed = AutoTavrCache::RemoveRequest(result.Hash);
    OnReceiveResult(result);
    if (removed == 0) {
        // The reply answered nothing queued: the same request would go out again at once, for as
        // long as the service answers so. It waits instead, longer each time.
        const double wait = std::min(kMaxRetrySeconds, kFirstRetrySeconds * std::pow(2.0, _retryAttempt));
        // Raised after the wait is computed: the first such reply waits 2 * 2^0 = 2 s, the sixth 2
        // * 2^5 = 64 s, and later ones stay at 64.
        ++_retryAttempt;
        _retryAt = engine::Time::unscaledTimeAsDouble() + wait;
        engine::Debug::LogWarning("AT warning: a reply named no queued request; the next is sent again in " +
                                  std::to_string(static_cast<int>(wait)) + " s");
        return;
    }
    _retryAttempt = 0;
    // If the callback in OnReceiveResult has already started a request, PostNext sees _isPost and
    // returns.
    TryPostNext();
}

void AutoTavrNetwork::OnRequestErrorV2(const std::string& statusCode, const std::string& responseBodyText) {
    if (FirstStartHandler::IsFirstStart()) FirstStartHandler::FirstStartError();
    AutoTavrCache::AddDelay();
    // The callback runs on failure too: it tells the caller that the attempt is over, not that
    // values have arrived.
    HandleCallback();
    Raise(OnError, "AT error!!! Status code: " + statusCode + "\nWith message: " + responseBodyText);
}

void AutoTavrNetwork::OnReceiveResult(const ATReceiveData& result) {
    // In the control cohort the reply's variables are neither applied nor stored. Either way the
    // callback comes last, so it sees the new state.
    if (result.Cohort != "control") {
        if (result.Vars) AutoTavrVariables::UpdateValues(*result.Vars);
        BaseParams::SetCohort(result.Cohort);
    } else {
        BaseParams::SetControlCohort();
    }
    HandleCallback();
}

void AutoTavrNetwork::HandleCallback() {
    // Taken out and cleared before the call, so that a callback which posts again can leave its
    // own callback in _onResponse without it being wiped.
    std::function<void()> callback = std::move(_onResponse);
    _onResponse = nullptr;
    if (callback) callback();
}

void AutoTavrNetwork::TryPostNext() {
    if (AutoTavrCache::HasCacheRequest()) PostNext();
}

std::optional<double> AutoTavrNetwork::RetryIn() {
    if (!_retryAt) return std::nullopt;
    return std::max(0.0, *_retryAt - engine::Time::unscaledTimeAsDouble());
}

void AutoTavrNetwork::RetryIfDue() {
    if (!_retryAt || engine::Time::unscaledTimeAsDouble() < *_retryAt) return;
    // PostNext refuses to send while this is set. _retryAttempt is kept, so another unmatched
    // reply waits longer still.
    _retryAt.reset();
    PostNext();
}

void AutoTavrNetwork::ResetStatics() {
    _service = nullptr;
    _onResponse = nullptr;
    _isPost = false;
    _mono = nullptr;
    // Counted up rather than zeroed, so that the number captured by a request still in flight no
    // longer matches.
    ++_generation;
    _retryAttempt = 0;
    _retryAt.reset();
    RequestTimeoutSeconds = kRequestTimeoutSeconds;
    OnSend.clear();
    OnReceive.clear();
    OnError.clear();
    AutoTavrCache::ResetStatics();
}

}  // namespace AT
