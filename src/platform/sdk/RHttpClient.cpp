/*
 * Turns each GET or POST into an Exchange shared by the network callback and a coroutine. Begin
 * fills in the result at once when offline, or hands the request to HttpClient, whose callback
 * stores it later. Wait polls once a frame and then runs the completion, which picks success or
 * fail. Since the coroutine runs on this component, callers are answered only while it lives.
 */
#include "platform/sdk/RHttpClient.h"

#include <memory>
#include <optional>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Coroutine.h"

namespace Ravlo {

namespace {

// Meeting point of one request: an empty result means still under way, and done is what Wait calls
// once it is set.
struct Exchange {
    std::optional<engine::HttpResult> result;
    std::function<void(const engine::HttpResult&)> done;
};

// Negative time-outs are folded to 0, so -5 and 0 both mean no limit.
engine::HttpRequest Request(std::string method, const std::string& url, const RHttpClient::Headers& header,
                            int timeOut) {
    engine::HttpRequest request;
    request.method = std::move(method);
    request.url = url;
    for (const auto& [name, value] : header) request.headers.emplace_back(name, value);
    request.timeoutSeconds = timeOut > 0 ? timeOut : 0;
    return request;
}

// Waits across frames for the exchange's one completion (never in the frame it started).
engine::IEnumerator Wait(std::shared_ptr<Exchange> exchange) {
    // Yielding before the first check keeps even an offline failure, whose result is already set,
    // from calling back inside Post or Get.
    do {
        co_yield nullptr;
    } while (!exchange->result);
    // Moving the callback out lets whatever it captured be released as soon as this routine ends,
    // even if the exchange is still held elsewhere.
    auto done = std::move(exchange->done);
    done(*exchange->result);
}

// Sends the request unless the device has no network, in which case it fails as a phone does.
std::shared_ptr<Exchange> Begin(engine::HttpRequest request, std::function<void(const engine::HttpResult&)> done) {
    auto exchange = std::make_shared<Exchange>();
    exchange->done = std::move(done);
    if (engine::Reachability::Get() == engine::NetworkReachability::NotReachable) {
        engine::HttpResult offline;
        offline.result = engine::HttpResultKind::ConnectionError;
        offline.error = "Cannot resolve destination host";
        offline.url = request.url;
        exchange->result = std::move(offline);
    } else {
        // The callback owns a share of the exchange, so a reply that comes after the coroutine is
        // gone still writes to live memory.
        engine::HttpClient::Send(std::move(request), [exchange](const engine::HttpResult& r) { exchange->result = r; });
    }
    return exchange;
}

// The result is sorted by name; where two names are equal, the map keeps the first.
RHttpClient::Headers Copy(const engine::HttpHeaders& headers) {
    return RHttpClient::Headers(headers.begin(), headers.end());
}

}  // namespace

RHttpClient* RHttpClient::CreateInstance() {
    auto* go = engine::GameObject::Create("RHttpClient");
    return go->AddComponent<RHttpClient>();
}

void RHttpClient::Post(const std::string& url, const std::string& postData,
                       std::function<void(const HttpPostSuccessResult&)> success, Fail fail, const Headers& header,
                       int timeOut) {
    engine::HttpRequest request = Request("POST", url, header, timeOut);
    request.body = postData;
    StartCoroutine(Wait(Begin(std::move(request), [success = std::move(success), fail = std::move(fail)](
                                               const engine::HttpResult& r) {
        // A failure passes on the error text alone; the status code and body do not reach the
        // caller.
        if (!r.isSuccess()) {
            if (fail) fail(r.error);
            return;
        }
        if (success) success(HttpPostSuccessResult{r.body, Copy(r.headers), r.responseCode});
    })));
}

void RHttpClient::Get(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, Fail fail,
                      const Headers& header, int timeOut) {
    StartCoroutine(Wait(Begin(Request("GET", url, header, timeOut), [success = std::move(success), fail = std::move(fail)](
                                                                  const engine::HttpResult& r) {
        if (!r.isSuccess()) {
            if (fail) fail(r.error);
            return;
        }
        if (success) success(HttpGetSuccessResult{r.body, Copy(r.headers), r.responseCode});
    })));
}

}  // namespace Ravlo
