#pragma once
// The SDK layer's HTTP client: GET and POST with optional headers and a time-out, run as frame
// routines on its own scene object ("RHttpClient"), which must stay alive while requests are
// under way. Each request reports once, through `success` or `fail` (either may be absent),
// from the main thread; there is no retry. A reply with status 400 or more, and a request
// that got no reply, fail with the platform's error text. A device without a network sends
// nothing and fails as a phone does ("Cannot resolve destination host"). TLS is always
// verified.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/sdk/HttpGetSuccessResult.h"

namespace Ravlo {

class RHttpClient : public engine::Behaviour {
public:
    using Headers = std::map<std::string, std::string>;
    using Fail = std::function<void(const std::string&)>;

    // A new scene object named "RHttpClient" with the component; every call makes a new one.
    static RHttpClient* CreateInstance();

    // `timeOut` in seconds; 0 or less leaves the platform's default (no limit).
    void Post(const std::string& url, const std::string& postData,
              std::function<void(const HttpPostSuccessResult&)> success, Fail fail, const Headers& header = {},
              int timeOut = 0);
    void Get(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, Fail fail,
             const Headers& header = {}, int timeOut = 0);
};

}  // namespace Ravlo
