#pragma once
// The online services' stand-ins the headless game starts for itself, so that a run sends
// nothing beyond this machine unless a real host is given: one HTTP server on 127.0.0.1 (a port
// the system picks) that answers the geo-IP look-up with a fixed country; the time service and
// the cloud archive are pointed at the same server, which has nothing for them, so their
// requests fail at once on the machine itself.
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

    // The country the geo-IP stand-in answers.
    static constexpr const char* kCountryCode = "US";

private:
    struct Server;
    std::unique_ptr<Server> server_;
    int port_ = 0;
};

}  // namespace Tolvern::App
