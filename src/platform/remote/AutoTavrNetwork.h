#pragma once
// How remote-configuration events reach the service: each posted request joins a queue and the
// oldest one goes out as soon as nothing else is in flight. A reply takes its request off the
// queue, hands its variables to the registry (unless the device is in the "control" cohort),
// remembers the cohort and runs the callback of the request answered. A failure keeps the
// request queued; it goes out again with the next post. Without a service (this build reaches
// none) requests wait in the queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/remote/ATValue.h"

namespace AT {

// A reply of the service.
struct ATReceiveData {
    std::optional<ATMap> Vars;
    std::string Hash;    // the "hash" of the request answered
    std::string Cohort;
};

// The service as the SDK sees it. Post answers exactly once, by one of the two callbacks, on
// the main thread (at once or later).
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual void Post(const ATMap& request, std::function<void(const ATReceiveData&)> onReply,
                      std::function<void(const std::string&)> onError) = 0;
};

class AutoTavrNetwork {
public:
    AutoTavrNetwork() = delete;

    static void PostRequest(ATMap request, std::function<void()> onResponse = nullptr);
    static void SetService(std::shared_ptr<IRemoteConfigService> service) { _service = std::move(service); }
    static const std::vector<ATMap>& Queue() { return _requests; }
    static bool IsPosting() { return _isPost; }
    static void ResetStatics();

private:
    static void PostNext();
    static void OnReceiveResult(const ATReceiveData& result);

    struct Pending {
        std::string hash;
        std::function<void()> onResponse;
    };
    static inline std::shared_ptr<IRemoteConfigService> _service;
    static inline std::vector<ATMap> _requests;
    static inline std::vector<Pending> _callbacks;
    static inline bool _isPost = false;
};

}  // namespace AT
