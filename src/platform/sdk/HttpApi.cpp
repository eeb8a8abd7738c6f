/*
 * Finds the server time and the device's address by asking URLs in turn. GetServerInfo builds a
 * queue that suits the build, and TryGetServerInfo takes one URL off it per step. ReadReply turns
 * each answer into a Reading; one without info starts the next step and passes its reason along.
 * GetNTP and GetIp are thin layers over that walk, with GetIp answering from the static address
 * cache when it can. The steps are chained through the callbacks of HttpGet, which is why they
 * share one queue.
 */
#include "platform/sdk/HttpApi.h"

#include <arpa/inet.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/text/DateTime.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/ChannelName.h"
#include "platform/sdk/RJson.h"
#include "platform/sdk/RavloSdk.h"

namespace Ravlo {

namespace {

// 9999-12-31 23:59:59 UTC.
constexpr int64_t kLastSecond = 253402300799LL;

// An engine::Exception carries its text in Message(), which is preferred here; other exceptions
// give what().
std::string ErrorText(const std::exception& e) {
    if (auto* ex = dynamic_cast<const engine::Exception*>(&e)) return ex->Message();
    return e.what();
}

bool IsSuccessCode(int code) { return code == 0 || code == 200; }

// The checks every answer passes before anything is handed on or cached.
HttpApi::Reading Checked(HttpApi::ServerInfo info, const char* what) {
    // `what` names the reply in the reason text. An empty address passes, so a reply that knows
    // just the time is still usable.
    if (!HttpApi::IsAddress(info.clientIp)) return {std::nullopt, std::string(what) + ".data.clientIp is no IP address"};
    if (!HttpApi::IsServerTime(info.serverTimeSeconds, info.serverTimeMillis))
        return {std::nullopt, std::string(what) + ".data server time out of range"};
    return {std::move(info), {}};
}

}  // namespace

bool HttpApi::IsAddress(std::string_view text) {
    if (text.empty()) return true;
    // 45 characters is the longest text form of an IPv6 address, one that ends in a dotted IPv4
    // part. Longer input is refused before it is copied.
    if (text.size() > 45) return false;
    // inet_pton needs a terminated string, which a string_view does not promise. The 16 bytes of
    // the buffer hold an IPv6 address; an IPv4 one fills 4 of them.
    const std::string s(text);
    unsigned char buffer[16];
    return inet_pton(AF_INET, s.c_str(), buffer) == 1 || inet_pton(AF_INET6, s.c_str(), buffer) == 1;
}

bool HttpApi::IsServerTime(int64_t seconds, int64_t millis) {
    // Zero seconds is refused, which also catches a field left at its default, while zero
    // milliseconds passes. The upper limit in milliseconds is 253402300799999, the last one of the
    // last allowed second. The two values are not compared with each other.
    return seconds > 0 && seconds <= kLastSecond && millis >= 0 && millis <= kLastSecond * 1000 + 999;
}

HttpApi::Reading HttpApi::ReadDateHeader(const HttpGetSuccessResult& reply) {
    const std::string* date = nullptr;
    // Header names ignore case: `| 0x20` turns an ASCII capital into its small letter, 'D' (0x44)
    // into 'd' (0x64). The loop runs to the end, so the last of several matching headers wins.
    for (const auto& [name, value] : reply.Header)
        if (name.size() == 4 && (name[0] | 0x20) == 'd' && (name[1] | 0x20) == 'a' && (name[2] | 0x20) == 't' &&
            (name[3] | 0x20) == 'e')
            date = &value;
    if (!date) return {std::nullopt, "header no  key:Date"};
    engine::DateTime when;
    if (!engine::DateTime::TryParseRfc1123(*date, when)) return {std::nullopt, "header Date unreadable: " + *date};
    // The header is UTC: its Unix time needs no local-time conversion, so daylight saving and
    // zone changes do not shift it.
    const int64_t seconds = when.ToUnixTimeSeconds();
    // clientIp stays empty, since the header tells nothing about the device; Checked accepts that.
    ServerInfo info;
    info.serverTimeSeconds = seconds;
    info.serverTimeMillis = seconds * 1000;
    return Checked(std::move(info), "Date");
}

HttpApi::Reading HttpApi::ReadMiniReply(std::string_view body) {
    MiniServerInfoResult result;
    try {
        result = RJson::FromJson<MiniServerInfoResult>(body);
    } catch (const std::exception& e) {
        return {std::nullopt, "MiniServerInfoResult unreadable: " + ErrorText(e)};
    }
    // Both conditions must hold: `succeed` true with code 5001 is refused, and so is `succeed`
    // false with code 0.
    if (!result.succeed || !IsSuccessCode(result.code)) {
        RavloSdk::Log("[HttpApi] MiniServerInfoResult 失败 code=" + std::to_string(result.code));
        return {std::nullopt, "MiniServerInfoResult 失败 code=" + std::to_string(result.code)};
    }
    if (!result.data) return {std::nullopt, "MiniServerInfoResult.data为空"};
    return Checked(std::move(*result.data), "MiniServerInfoResult");
}

HttpApi::Reading HttpApi::ReadAppReply(std::string_view body) {
    AppServerInfoResult result;
    try {
        result = RJson::FromJson<AppServerInfoResult>(body);
    } catch (const std::exception& e) {
        return {std::nullopt, "AppServerInfoResult unreadable: " + ErrorText(e)};
    }
    // This reply has no `succeed` flag, so the code alone decides.
    if (!IsSuccessCode(result.code)) {
        RavloSdk::Log("[HttpApi] AppServerInfoResult 失败 code=" + std::to_string(result.code));
        return {std::nullopt, "AppServerInfoResult 失败 code=" + std::to_string(result.code)};
    }
    if (!result.data) return {std::nullopt, "AppServerInfoResult.data为空"};
    return Checked(std::move(*result.data), "AppServerInfoResult");
}

HttpApi::Reading HttpApi::ReadOldReply(std::string_view body) {
    const size_t bar = body.find('|');
    if (bar == std::string_view::npos) return {std::nullopt, "OLD_SERVER_TIME_URL reply without |"};
    std::string_view secondsText = body.substr(bar + 1);
    // A second "|" ends the time, as a split would.
    if (const size_t next = secondsText.find('|'); next != std::string_view::npos)
        secondsText = secondsText.substr(0, next);
    const std::string text(secondsText);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it otherwise, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // strtod skips leading blanks and stops at the first character it cannot use. Requiring the
    // whole text to be consumed refuses "5x"; the search for blanks refuses " 5".
    const bool whole = !text.empty() && end == text.c_str() + text.size() && text.find_first_of(" \t\n\r") ==
                                                                                  std::string::npos;
    // The range is tested while the value is still a double, because converting one that does not
    // fit int64_t is undefined. A value such as 0.5 passes here, becomes 0 seconds and is then
    // refused by Checked.
    if (!whole || errno == ERANGE || !std::isfinite(seconds) || seconds <= 0 || seconds > kLastSecond)
        return {std::nullopt, "OLD_SERVER_TIME_URL reply time is not a number of seconds"};
    ServerInfo info;
    info.clientIp = std::string(body.substr(0, bar));
    info.serverTimeSeconds = static_cast<int64_t>(seconds);
    info.serverTimeMillis = static_cast<int64_t>(seconds * 1000.0);
    return Checked(std::move(info), "OLD_SERVER_TIME_URL");
}

HttpApi::Reading HttpApi::ReadReply(bool isSea, const std::string& url, const HttpGetSuccessResult& reply) {
    // Overseas, neither the URL nor the body matters, so a reply with an empty body can still give
    // the time.
    if (isSea) return ReadDateHeader(reply);
    if (!reply.Data.empty()) {
        // The URL tells which format to expect. It is compared with the hosts as they are set now,
        // so these must stay unchanged while a domestic lookup is running.
        if (url == MINI_GAME_SERVER_TIME_URL()) return ReadMiniReply(reply.Data);
        if (url == APP_SERVER_TIME_URL()) return ReadAppReply(reply.Data);
        if (url == OLD_SERVER_TIME_URL()) return ReadOldReply(reply.Data);
    }
    return {std::nullopt, url + " 域名出错了"};
}

void HttpApi::GetServerInfo(std::function<void(const ServerInfo&)> success, Fail fail) {
    RavloSdk::Log("[HttpApi] GetServerInfo..");
    // Decided once per lookup and handed from step to step, so the choice of URLs and the way
    // their replies are read agree.
    const bool isSea = CommonTool::IsSeaApp();
    auto urls = std::make_shared<std::deque<std::string>>();
    if (isSea) {
        urls->assign(SeaTimeSites.begin(), SeaTimeSites.end());
    } else {
        urls->push_back(MINI_GAME_SERVER_TIME_URL());
        urls->push_back(APP_SERVER_TIME_URL());
        urls->push_back(OLD_SERVER_TIME_URL());
    }
    TryGetServerInfo(isSea, std::move(success), std::move(fail), std::move(urls), "");
}

void HttpApi::TryGetServerInfo(bool isSea, std::function<void(const ServerInfo&)> success, Fail fail, Urls urls,
                               std::string error) {
    // The end of the walk. `error` is the reason given by the last URL tried, each step having
    // replaced the one before; it is empty if there was no URL to begin with.
    if (!urls || urls->empty()) {
        if (fail) fail(error);
        return;
    }
    // Taken off the queue before the request goes out, so the next step, which shares the queue,
    // starts at the following URL.
    std::string url = std::move(urls->front());
    urls->pop_front();
    RavloSdk::Instance()->HttpGet(
        url,
        [isSea, success, fail, urls, url](const HttpGetSuccessResult& reply) {
            // The body may carry the device's address: only its size is written.
            if (RavloSdk::LOG_MODE)
                RavloSdk::Log("TryGetServerInfo code=" + std::to_string(reply.StatusCode) + ", data=<" +
                              std::to_string(reply.Data.size()) + " bytes>");
            Reading reading = ReadReply(isSea, url, reply);
            if (!reading.info) {
                TryGetServerInfo(isSea, success, fail, urls, std::move(reading.reason));
                return;
            }
            // Stored before `success` runs, so a GetIp made inside that callback already finds the
            // address. An empty one leaves an earlier cached address in place.
            if (!isSea && !reading.info->clientIp.empty()) {
                hasCacheIp = true;
                ip = reading.info->clientIp;
            }
            if (success) success(*reading.info);
        },
        [isSea, success, fail, urls](const std::string& e) { TryGetServerInfo(isSea, success, fail, urls, e); }, {},
        TimeOutSeconds);
}

void HttpApi::GetNTP(std::function<void(int64_t)> success, Fail fail) {
    GetServerInfo(
        [success](const ServerInfo& info) {
            if (success) success(info.serverTimeSeconds);
        },
        std::move(fail));
}

void HttpApi::GetIp(std::function<void(const std::string&)> success, Fail fail) {
    // The cache is consulted before the kind of build. Here and in the overseas case `success`
    // runs before GetIp returns, so callers must be ready for it by then.
    if (hasCacheIp) {
        if (success) success(ip);
        return;
    }
    if (CommonTool::IsSeaApp()) {
        if (success) success("");
        return;
    }
    GetServerInfo(
        [success](const ServerInfo& info) {
            if (success) success(info.clientIp);
        },
        std::move(fail));
}

// Restores the settings and empties the cache. A lookup already under way keeps its own queue of
// URLs.
void HttpApi::ResetStatics() {
    hasCacheIp = false;
    ip.clear();
    TimeOutSeconds = kTimeOutSeconds;
    MiniGameHost = kDefaultMiniGameHost;
    AppHost = kDefaultAppHost;
    OldHost = kDefaultOldHost;
    SeaTimeSites = DefaultSeaTimeSites();
}

bool CommonTool::IsSeaApp() {
    bool sea = false;
    switch (AppConfig::CHANNEL()) {
        case AppChannel::Google:
        case AppChannel::IOSOverseas:
        case AppChannel::LodGoogle:
        case AppChannel::IOS_Pemb_Sea:
        case AppChannel::Google_Log_SDK:
        case AppChannel::EasySdk:
            sea = true;
            break;
        case AppChannel::Kov:
        case AppChannel::Android_Light: {
            // For these two channels the adapter's store decides. Without a bound adapter the
            // build counts as domestic.
            BaseSdk* sdk = RavloSdk::Instance()->Sdk();
            sea = sdk && sdk->GetChannelName() == ChannelName::HuaWei_Sea;
            break;
        }
        default:
            break;
    }
    RavloSdk::Log(sea ? std::string_view("[CommonTool] IsSeaApp flag = True")
                      : std::string_view("[CommonTool] IsSeaApp flag = False"));
    return sea;
}

}  // namespace Ravlo
