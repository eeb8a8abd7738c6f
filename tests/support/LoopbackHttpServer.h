#pragma once
// A real HTTP(S) server on 127.0.0.1 with a port chosen by the system, serving on its own
// thread for the lifetime of the object. Register handlers on server() before Start().
#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::testing {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") {}
    // HTTPS with the given certificate and key (the caller keeps ownership).
    LoopbackHttpServer(X509* cert, EVP_PKEY* key)
        : server_(std::make_unique<httplib::SSLServer>(cert, key)), scheme_("https") {}
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
    }
    void Stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace engine::testing
