#include "core/Region/TavrinRegion.h"

#include <nlohmann/json.hpp>

#include "core/Region/TavrinRegionHost.h"
#include "engine/log/Debug.h"
#include "engine/net/Reachability.h"

namespace TavrinGeo {

namespace {

const char* const kDefaultUrl = "http://www.geoplugin.net/json.gp?";

std::string& UrlSetting() {
    static std::string url = kDefaultUrl;
    return url;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A country code we can use for a flag and a language: two ASCII letters.
bool LooksLikeCountryCode(const std::string& code) {
    return code.size() == 2 && IsAsciiLetter(code[0]) && IsAsciiLetter(code[1]);
}

// Outside text for a log line: escaped and short.
std::string Quoted(const nlohmann::ordered_json& value) {
    std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

}  // namespace

TavrinRegion::RegionCallback TavrinRegion::_onRegionDetected;

const std::string& TavrinRegion::Url() { return UrlSetting(); }
void TavrinRegion::SetUrl(std::string url) { UrlSetting() = std::move(url); }
void TavrinRegion::ResetUrl() { UrlSetting() = kDefaultUrl; }

std::optional<TavrinRegion::Data> TavrinRegion::ReadAnswer(std::string_view body) {
    nlohmann::ordered_json answer;
    try {
        answer = nlohmann::ordered_json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::exception& e) {
        engine::Debug::LogWarning("TavrinRegion: the geo-IP answer is not JSON, region unknown (" +
                                  std::string(e.what()) + ")");
        return std::nullopt;
    }
    if (!answer.is_object()) {
        engine::Debug::LogWarning("TavrinRegion: the geo-IP answer is not a JSON object, region unknown");
        return std::nullopt;
    }
    Data data;
    auto member = answer.find(std::string(_key));
    if (member == answer.end() || member->is_null()) {
        engine::Debug::LogWarning("TavrinRegion: the geo-IP answer has no country code");
        return data;
    }
    if (!member->is_string() || !LooksLikeCountryCode(member->get<std::string>())) {
        engine::Debug::LogWarning("TavrinRegion: the geo-IP answer has an odd country code " + Quoted(*member) +
                                  ", ignored");
        return data;
    }
    data.geoplugin_countryCode = member->get<std::string>();
    return data;
}

void TavrinRegion::TryDetectRegion(RegionCallback onRegionDetected) {
    TavrinRegionHost& host = TavrinRegionHost::Ensure();
    _onRegionDetected = std::move(onRegionDetected);
    if (engine::Reachability::Get() == engine::NetworkReachability::NotReachable) return;
    host.StartRequest();
}

void TavrinRegion::OnAnswer(std::string_view body) {
    std::optional<Data> data = ReadAnswer(body);
    if (!data) return;
    // Copy first: the callback may ask again and replace the slot.
    RegionCallback callback = _onRegionDetected;
    if (callback) callback(data->geoplugin_countryCode);
}

}  // namespace TavrinGeo
