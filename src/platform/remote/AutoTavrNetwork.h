#pragma once
// How remote-configuration events reach the service. Every posted request joins the queue
// (AutoTavrCache, mirrored to its file) and the oldest one goes out when nothing else is in
// flight: at most one request is ever on the network. Each goes out as an indented JSON POST to
// the settings' endpoint with "Authorization: Bearer <token>" and a time-out of
// kRequestTimeoutSeconds. A reply names the request it answers by its "hash": only that reply
// takes the request off the queue; its variables go to the registry (unless it puts the device in
// the "control" cohort) and its cohort is kept. An error, a time-out or an unreadable reply keeps
// the request queued until the next event. A reply that names no queued request keeps the queue as
// it is and the same request is sent again after a back-off: 2 s, doubling to 64 s, reset by the
// next reply that names a queued request. Without an endpoint (the default) nothing is sent and
// requests wait in the file.
//
// Replies are outside input: variable names, their number, text values and the cohort are
// bounded (longer or further ones are dropped), and each value reaches a variable only when it is
// of the variable's kind.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "platform/remote/ATValue.h"
#include "platform/remote/MonoAT.h"

namespace AT {

// A reply of the service.
struct ATReceiveData {
    std::optional<ATMap> Vars;
    std::string Hash;  // the "hash" of the request answered
    std::string Cohort;
};

// What one POST to the service produced.
struct ATHttpReply {
    bool transportFailed = false;  // no response: refused, time-out, broken reply
    long status = 0;
    std::string statusName;  // "OK", "InternalServerError", ... (the number when it has none)
    std::string body;
    std::string error;  // the transport failure's message
};

// The service as the SDK reaches it. Post answers exactly once, on the main thread, later.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual void Post(const std::string& body, std::function<void(const ATHttpReply&)> onDone) = 0;
};

// The service over HTTP(S) (TLS verified): a JSON POST with the bearer token.
class HttpRemoteConfigService final : public IRemoteConfigService {
public:
    HttpRemoteConfigService(std::string url, std::string apiToken, int timeoutSeconds)
        : _url(std::move(url)), _apiToken(std::move(apiToken)), _timeoutSeconds(timeoutSeconds) {}
    void Post(const std::string& body, std::function<void(const ATHttpReply&)> onDone) override;

private:
    std::string _url;
    std::string _apiToken;
    int _timeoutSeconds;
};

class AutoTavrNetwork {
public:
    AutoTavrNetwork() = delete;

    // The SDK sets none; a stalled service must not hold the one request in flight forever.
    static constexpr int kRequestTimeoutSeconds = 20;
    // The time-out in use (tests shorten it); back to kRequestTimeoutSeconds at a reset.
    static inline int RequestTimeoutSeconds = kRequestTimeoutSeconds;
    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kMaxRetrySeconds = 64;
    static constexpr size_t kMaxNameLength = 128;
    static constexpr size_t kMaxVariables = 256;
    static constexpr size_t kMaxTextLength = 4096;
    static constexpr size_t kMaxCohortLength = 64;

    static void PostRequest(ATMap request, std::function<void()> onResponse = nullptr);
    // Replaces the HTTP service the settings name (tests, tools); null: back to the settings.
    static void SetService(std::shared_ptr<IRemoteConfigService> service) { _service = std::move(service); }
    static const std::vector<ATMap>& Queue();
    static bool IsPosting() { return _isPost; }
    // Seconds until a delayed re-post, or none.
    static std::optional<double> RetryIn();
    // Called each frame by MonoAT: posts again once a back-off has run out.
    static void RetryIfDue();

    using Notification = std::function<void(const std::string&)>;
    static inline std::vector<Notification> OnSend;     // the request body
    static inline std::vector<Notification> OnReceive;  // the reply body
    static inline std::vector<Notification> OnError;    // the error message

    static void ResetStatics();

    // A reply's variables as the SDK takes them: pairs past the bounds dropped.
    static ATMap BoundedVars(const ATMap& vars);

private:
    static void PostNext();
    static void PostV2(ATMap request);
    static void TryPostNext();
    static void OnRequestSuccessV2(const std::string& body);
    static void OnRequestErrorV2(const std::string& statusCode, const std::string& responseBodyText);
    static void OnReceiveResult(const ATReceiveData& result);
    static void HandleCallback();
    static void TryPostRegisration(ATMap& request);
    static void TryAddDelay(ATMap& request);
    static void TryAddDebugMode(ATMap& request);
    static void CreateMono();
    static std::shared_ptr<IRemoteConfigService> Service();
    static void Raise(const std::vector<Notification>& list, const std::string& text);

    static inline std::shared_ptr<IRemoteConfigService> _service;
    static inline std::function<void()> _onResponse;
    static inline bool _isPost = false;
    static inline engine::Handle<MonoAT> _mono;
    // Replies of a request sent before a reset are dropped.
    static inline unsigned _generation = 0;
    static inline int _retryAttempt = 0;
    static inline std::optional<double> _retryAt;  // unscaled game-loop seconds
};

}  // namespace AT
