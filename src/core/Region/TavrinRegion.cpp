/*
 * Holds the service address and a single callback slot in statics, and turns an answer body into a
 * country code for that callback. TryDetectRegion fills the slot and has the host send the
 * request; the host later passes a successful body to OnAnswer, which parses it through ReadAnswer
 * and calls whatever the slot holds by then. An unreadable body stops there, whereas a readable
 * one without a usable code still calls back, with an empty value.
 */
#include "core/Region/TavrinRegion.h"

#include <nlohmann/json.hpp>

#include "core/Region/TavrinRegionHost.h"
#include "engine/codec/JsonUtility.h"
#include "engine/log/Debug.h"
#include "engine/net/Reachability.h"

namespace TavrinGeo {

namespace {

const char* const kDefaultUrl = "http://www.geoplugin.net/json.gp?";

// A function-local static is built on first use, so the address is ready even for a caller that
// runs during static initialisation.
std::string& UrlSetting() {
    static std::string url = kDefaultUrl;
    return url;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A country code we can use for a flag and a language: two ASCII letters.
bool LooksLikeCountryCode(const std::string& code) {
    return code.size() == 2 && IsAsciiLetter(code[0]) && IsAsciiLetter(code[1]);
}

// Outside text for a log line: escaped and short.
std::string Quoted(const std::string& value) {
    std::string text = nlohmann::json(value).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    // The dump above is pure ASCII, so cutting at 40 cannot split a multi-byte character.
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

}  // namespace

TavrinRegion::RegionCallback TavrinRegion::_onRegionDetected;

const std::string& TavrinRegion::Url() {
    return UrlSetting();
}
void TavrinRegion::SetUrl(std::string url) {
    UrlSetting() = std::move(url);
}
void TavrinRegion::ResetUrl() {
    UrlSetting() = kDefaultUrl;
}

std::optional<TavrinRegion::Data> TavrinRegion::ReadAnswer(std::string_view body) {
    Data data;
    try {
        data = engine::JsonUtility::FromJson<Data>(body);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("TavrinRegion: the geo-IP answer is unreadable, region unknown (" +
                                  std::string(e.what()) + ")");
        return std::nullopt;
    }
    if (!data.geoplugin_countryCode) {
        engine::Debug::LogWarning("TavrinRegion: the geo-IP answer has no country code");
    } else if (!LooksLikeCountryCode(*data.geoplugin_countryCode)) {
        engine::Debug::LogWarning("TavrinRegion: the geo-IP answer has an odd country code " +
                                  Quoted(*data.geoplugin_countryCode) + ", ignored");
        // Only the code is dropped; the record is still returned, so the callback runs and learns
        // that no code was found.
        data.geoplugin_countryCode.reset();
    }
    return data;
}

void TavrinRegion::TryDetectRegion(RegionCallback onRegionDetected) {
    TavrinRegionHost& host = TavrinRegionHost::Ensure();
    // Stored before the reachability check, so even an offline call replaces the callback, and a
    // request already running will deliver to the new one.
    _onRegionDetected = std::move(onRegionDetected);
    if (engine::Reachability::Get() == engine::NetworkReachability::NotReachable) return;
    host.StartRequest();
}

// The slot is not emptied after a call, so two answers call the same callback twice.
void TavrinRegion::OnAnswer(std::string_view body) {
    std::optional<Data> data = ReadAnswer(body);
    if (!data) return;
    // Copy first: the callback may ask again and replace the slot.
    RegionCallback callback = _onRegionDetected;
    if (!callback) return;
    // The answer arrives in the frame loop; a failing receiver must not take the frame with it.
    try {
        callback(data->geoplugin_countryCode);
    } catch (const std::exception& e) {
        engine::Debug::LogError("TavrinRegion: handling the detected region failed (" +
                                std::string(e.what()) + ")");
    } catch (...) {
        engine::Debug::LogError("TavrinRegion: handling the detected region failed");
    }
}

}  // namespace TavrinGeo
