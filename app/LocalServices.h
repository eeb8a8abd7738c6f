#pragma once
// The online services' stand-ins the headless game starts for itself, so that a run sends
// nothing beyond this machine unless a real host is given: one HTTP server on 127.0.0.1 (a port
// the system picks) that answers the geo-IP look-up with a fixed country (the cloud archive is
// pointed at it too and finds nothing there) and stands in for the remote-configuration service
// ("/remote-config": each request is answered from a small table, naming its hash), and a time
// service over HTTPS on 127.0.0.1 that answers "/time.php" with this machine's UTC time and the
// publisher's server-information endpoints ("/api/game_content/server_info",
// "/inner/user/server_info", "/info") with that time and the address 127.0.0.1. Its certificate
// is made at start by a throw-away authority that only this process trusts.
#include <memory>
#include <string>

namespace Tolvern::App {

class LocalServices {
public:
    LocalServices();
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Starts the server; false (and the reason in `error`) when no loopback port can be had.
    bool Start(std::string& error);
    void Stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" once started.
    std::string Origin() const;
    // The remote-configuration stand-in's address once started.
    std::string RemoteConfigUrl() const { return Origin() + kRemoteConfigPath; }

    // Starts the time service; false (and the reason) when it cannot. Tells the HTTP client to
    // trust its authority.
    bool StartTimeService(std::string& error);
    int timePort() const { return timePort_; }
    // "127.0.0.1:<port>" of the time service once started.
    std::string TimeHost() const { return "127.0.0.1:" + std::to_string(timePort_); }
    // "https://127.0.0.1:<port>": the origin of the server-information endpoints.
    std::string ServerInfoOrigin() const { return "https://" + TimeHost(); }

    // The country the geo-IP stand-in answers.
    static constexpr const char* kCountryCode = "US";
    static constexpr const char* kRemoteConfigPath = "/remote-config";
    // The stand-in's cohort and variables: the camera height at its default, so that runs play
    // as without a service.
    static constexpr const char* kRemoteCohort = "local";
    static constexpr const char* kRemoteVars = "{\"camera_height_multiplier\": 0.0}";

private:
    struct Server;
    struct TimeServer;
    std::unique_ptr<Server> server_;
    std::unique_ptr<TimeServer> time_;
    int port_ = 0;
    int timePort_ = 0;
};

}  // namespace Tolvern::App
