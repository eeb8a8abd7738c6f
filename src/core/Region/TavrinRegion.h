#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Reflection.h"

namespace TavrinGeo {

// Asks a geo-IP web service for the device's country code and hands it to the one pending
// callback, later, on the main thread. Every failure is silent for the caller (no callback);
// the caller keeps its defaults.
class TavrinRegion {
public:
    // The code exactly as the service wrote it; empty when the answer had no code.
    using RegionCallback = std::function<void(const std::optional<std::string>& countryCode)>;

    // The answer's record.
    struct Data {
        std::optional<std::string> geoplugin_countryCode;
        static constexpr auto Reflect() {
            using T = Data;
            return engine::Members(TOLVERN_FIELD(geoplugin_countryCode));
        }
    };

    // The service address: plain HTTP, path "/json.gp?". A setting; tests point it at a
    // loopback server.
    static const std::string& Url();
    static void SetUrl(std::string url);
    static void ResetUrl();

    // The JSON member that holds the code.
    static constexpr std::string_view _key = "geoplugin_countryCode";

    // Replaces the pending callback and, when the internet is reachable, starts one request.
    // Requests still running deliver to the newest callback.
    static void TryDetectRegion(RegionCallback onRegionDetected);

    // Reads an answer body as the utility JSON dialect does. Empty when that throws (not JSON,
    // not an object, a code that is not text): no callback then. A code that is not two ASCII
    // letters is logged and dropped, so callers keep their defaults.
    static std::optional<Data> ReadAnswer(std::string_view body);

private:
    friend class TavrinRegionHost;
    static void OnAnswer(std::string_view body);
    static RegionCallback _onRegionDetected;
};

}  // namespace TavrinGeo
