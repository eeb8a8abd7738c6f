#include "app/LocalServices.h"

#include <httplib.h>

#include <thread>

namespace Tolvern::App {

struct LocalServices::Server {
    httplib::Server http;
    std::thread thread;
};

LocalServices::LocalServices() : server_(std::make_unique<Server>()) {}

LocalServices::~LocalServices() { Stop(); }

bool LocalServices::Start(std::string& error) {
    auto geo = [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string("{\"geoplugin_status\":200,\"geoplugin_countryCode\":\"") + kCountryCode + "\"}",
                        "application/json");
    };
    server_->http.Get("/json.gp", geo);
    server_->http.Post("/json.gp", geo);
    port_ = server_->http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        error = "no loopback port could be bound";
        port_ = 0;
        return false;
    }
    server_->thread = std::thread([this] { server_->http.listen_after_bind(); });
    while (!server_->http.is_running()) std::this_thread::yield();
    return true;
}

void LocalServices::Stop() {
    if (!server_ || !server_->thread.joinable()) return;
    server_->http.stop();
    server_->thread.join();
}

std::string LocalServices::Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace Tolvern::App
