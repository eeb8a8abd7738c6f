#include "platform/sdk/RHttpClient.h"

#include <memory>
#include <optional>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Coroutine.h"

namespace Ravlo {

namespace {

struct Exchange {
    std::optional<engine::HttpResult> result;
};

engine::HttpRequest Request(std::string method, const std::string& url, const RHttpClient::Headers& header,
                            int timeOut) {
    engine::HttpRequest request;
    request.method = std::move(method);
    request.url = url;
    for (const auto& [name, value] : header) request.headers.emplace_back(name, value);
    request.timeoutSeconds = timeOut > 0 ? timeOut : 0;
    return request;
}

// Sends the request unless the device has no network, and waits across frames for its one
// completion.
engine::IEnumerator Run(engine::HttpRequest request, std::function<void(const engine::HttpResult&)> done) {
    auto exchange = std::make_shared<Exchange>();
    if (engine::Reachability::Get() == engine::NetworkReachability::NotReachable) {
        co_yield nullptr;
        engine::HttpResult offline;
        offline.result = engine::HttpResultKind::ConnectionError;
        offline.error = "Cannot resolve destination host";
        offline.url = request.url;
        exchange->result = std::move(offline);
    } else {
        engine::HttpClient::Send(std::move(request),
                                 [exchange](const engine::HttpResult& r) { exchange->result = r; });
        co_yield engine::WaitUntilTrue{[exchange] { return exchange->result.has_value(); }};
    }
    done(*exchange->result);
}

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
    StartCoroutine(Run(std::move(request), [success = std::move(success), fail = std::move(fail)](
                                               const engine::HttpResult& r) {
        if (!r.isSuccess()) {
            if (fail) fail(r.error);
            return;
        }
        if (success) success(HttpPostSuccessResult{r.body, Copy(r.headers), r.responseCode});
    }));
}

void RHttpClient::Get(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, Fail fail,
                      const Headers& header, int timeOut) {
    StartCoroutine(Run(Request("GET", url, header, timeOut), [success = std::move(success), fail = std::move(fail)](
                                                                  const engine::HttpResult& r) {
        if (!r.isSuccess()) {
            if (fail) fail(r.error);
            return;
        }
        if (success) success(HttpGetSuccessResult{r.body, Copy(r.headers), r.responseCode});
    }));
}

}  // namespace Ravlo
