// Feeds arbitrary replies to the reader of the publisher's server information. The first byte
// picks the endpoint (mini-game JSON, application JSON, the older "address|seconds" text, or an
// overseas site's Date header); the rest is the body or the header value. The reader never
// throws: a reply gives either information whose address and time passed the checks, or a
// reason to try the next URL. Anything else, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Debug.h"
#include "platform/sdk/HttpApi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Ravlo::HttpApi::Reading reading;
    switch (data[0] % 4) {
        case 0: reading = Ravlo::HttpApi::ReadMiniReply(text); break;
        case 1: reading = Ravlo::HttpApi::ReadAppReply(text); break;
        case 2: reading = Ravlo::HttpApi::ReadOldReply(text); break;
        default: {
            Ravlo::HttpGetSuccessResult reply;
            reply.StatusCode = 200;
            reply.Header["Date"] = text;
            reading = Ravlo::HttpApi::ReadDateHeader(reply);
        }
    }
    if (reading.info) {
        if (!reading.reason.empty()) std::abort();
        if (!Ravlo::HttpApi::IsAddress(reading.info->clientIp)) std::abort();
        if (!Ravlo::HttpApi::IsServerTime(reading.info->serverTimeSeconds, reading.info->serverTimeMillis)) std::abort();
    } else if (reading.reason.empty()) {
        std::abort();
    }
    return 0;
}
