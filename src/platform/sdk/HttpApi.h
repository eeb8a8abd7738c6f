#pragma once
// The publisher's server information: the server time and the device's public address, asked
// of a fixed list of URLs one after the other until one gives a usable answer. Overseas builds
// read the time from the Date header of large public web sites instead. Every lookup ends with
// exactly one call of `success` or `fail` (either may be absent).
//
// The hosts are deployment settings (the defaults name nothing that resolves); the paths and
// the order are fixed. Replies are outside input: a reply that cannot be read, whose time is
// out of range or whose address is no IP address is passed over with its reason, like an
// empty one; a domestic reply that says it failed (`succeed` false, or a code other than 0 or
// 200) too, with a debug-log line naming the code.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Reflection.h"
#include "platform/sdk/HttpGetSuccessResult.h"

namespace Ravlo {

class HttpApi {
public:
    struct ServerInfo {
        std::string clientIp;
        int64_t serverTimeMillis = 0;
        int64_t serverTimeSeconds = 0;
        static constexpr auto Reflect() {
            using T = ServerInfo;
            return engine::Members(TOLVERN_FIELD(clientIp), TOLVERN_FIELD(serverTimeMillis),
                                   TOLVERN_FIELD(serverTimeSeconds));
        }
    };
    struct MiniServerInfoResult {
        bool succeed = false;
        int code = 0;
        std::string codeMsg;
        std::optional<ServerInfo> data;
        static constexpr auto Reflect() {
            using T = MiniServerInfoResult;
            return engine::Members(TOLVERN_FIELD(succeed), TOLVERN_FIELD(code), TOLVERN_FIELD(codeMsg),
                                   TOLVERN_FIELD(data));
        }
    };
    struct AppServerInfoResult {
        int code = 0;
        std::string msg;
        std::string detail;
        std::optional<ServerInfo> data;
        static constexpr auto Reflect() {
            using T = AppServerInfoResult;
            return engine::Members(TOLVERN_FIELD(code), TOLVERN_FIELD(msg), TOLVERN_FIELD(detail),
                                   TOLVERN_FIELD(data));
        }
    };

    using Fail = std::function<void(const std::string&)>;
    using Urls = std::shared_ptr<std::deque<std::string>>;

    static constexpr const char* kMiniGamePath = "/api/game_content/server_info";
    static constexpr const char* kAppPath = "/inner/user/server_info";
    static constexpr const char* kOldPath = "/info";
    static constexpr int kTimeOutSeconds = 60;
    // The time-out of each request of a lookup (a setting: tests shorten it).
    static inline int TimeOutSeconds = kTimeOutSeconds;

    // --- settings: the origins ("https://host[:port]") of the three endpoints and the four
    // overseas sites' root pages, in the order they are tried.
    static constexpr const char* kDefaultMiniGameHost = "https://minigame-sdk.example.invalid";
    static constexpr const char* kDefaultAppHost = "https://app-api.example.invalid";
    static constexpr const char* kDefaultOldHost = "https://api-old.example.invalid";
    static std::vector<std::string> DefaultSeaTimeSites() {
        return {"https://www.site-a.example.invalid/", "https://www.site-b.example.invalid/",
                "https://www.site-c.example.invalid/", "https://www.site-d.example.invalid/"};
    }
    static inline std::string MiniGameHost = kDefaultMiniGameHost;
    static inline std::string AppHost = kDefaultAppHost;
    static inline std::string OldHost = kDefaultOldHost;
    static inline std::vector<std::string> SeaTimeSites = DefaultSeaTimeSites();

    static std::string MINI_GAME_SERVER_TIME_URL() { return MiniGameHost + kMiniGamePath; }
    static std::string APP_SERVER_TIME_URL() { return AppHost + kAppPath; }
    static std::string OLD_SERVER_TIME_URL() { return OldHost + kOldPath; }

    // The address cache: set by the first reply with an address, overwritten by later ones.
    static inline bool hasCacheIp = false;
    static inline std::string ip;

    static void GetServerInfo(std::function<void(const ServerInfo&)> success, Fail fail);
    // The server time in seconds; every call asks the network.
    static void GetNTP(std::function<void(int64_t)> success, Fail fail);
    // The cached address at once; empty at once in an overseas build; else a lookup's address
    // (which may be empty).
    static void GetIp(std::function<void(const std::string&)> success, Fail fail);
    // One step of the fall-back: the next URL of `urls`, or `fail` with `error` when none is left.
    static void TryGetServerInfo(bool isSea, std::function<void(const ServerInfo&)> success, Fail fail, Urls urls,
                                 std::string error);

    // What one reply gives: the information, or the reason to try the next URL.
    struct Reading {
        std::optional<ServerInfo> info;
        std::string reason;
    };
    static Reading ReadReply(bool isSea, const std::string& url, const HttpGetSuccessResult& reply);
    // The parts of ReadReply, one per kind of reply.
    static Reading ReadDateHeader(const HttpGetSuccessResult& reply);
    static Reading ReadMiniReply(std::string_view body);
    static Reading ReadAppReply(std::string_view body);
    static Reading ReadOldReply(std::string_view body);
    // An IPv4 or IPv6 address in text form (empty is allowed: the server may not know it).
    static bool IsAddress(std::string_view text);
    // Whole seconds from 1970 up to the year 9999.
    static bool IsServerTime(int64_t seconds, int64_t millis);

    static void ResetStatics();
};

class CommonTool {
public:
    // Whether the build is an overseas one, by its channel (and, for the Kov and light
    // channels, the bound adapter's store). Not cached; each call writes a debug-log line.
    static bool IsSeaApp();
};

}  // namespace Ravlo
