#pragma once
// A remote-configuration service on 127.0.0.1 for tests: it answers every POST with the reply
// its table says, naming the request's "hash", and records what it was sent. The table can also
// make it fail (a status with a body), stall past the client's time-out, answer garbage, or name
// another request's hash.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LoopbackHttpServer.h"

namespace engine::testing {

class RemoteConfigServer {
public:
    enum class Mode { Answer, Fail, Stall, Garbage, OtherHash };
    struct Received {
        nlohmann::ordered_json body;
        std::string authorization, accept, contentType;
    };

    RemoteConfigServer() : http_(std::make_unique<LoopbackHttpServer>()) { Start(); }
    // Over HTTPS with this certificate and key (the caller keeps them).
    RemoteConfigServer(X509* cert, EVP_PKEY* key) : http_(std::make_unique<LoopbackHttpServer>(cert, key)) { Start(); }
    ~RemoteConfigServer() { Stop(); }

    std::string Url() const { return http_->Url("/config"); }
    void Stop() {
        stalling_ = false;
        http_->Stop();
    }

    // --- the table (set before the request it is for)
    void SetVars(nlohmann::ordered_json vars) {
        std::lock_guard lock(m_);
        vars_ = std::move(vars);
    }
    void SetCohort(std::string cohort) {
        std::lock_guard lock(m_);
        cohort_ = std::move(cohort);
    }
    void SetMode(Mode mode, int status = 500, std::string body = "boom") {
        std::lock_guard lock(m_);
        mode_ = mode;
        status_ = status;
        failBody_ = std::move(body);
    }

    std::vector<Received> received() const {
        std::lock_guard lock(m_);
        return received_;
    }
    std::vector<std::string> eventIds() const {
        std::vector<std::string> ids;
        for (const auto& r : received()) ids.push_back(r.body.value("event_id", std::string()));
        return ids;
    }
    // The most requests that were being answered at one time.
    int mostAtOnce() const { return mostAtOnce_; }

private:
    void Start() {
        http_->server().Post("/config", [this](const httplib::Request& rq, httplib::Response& rs) { Serve(rq, rs); });
        http_->Start();
    }
    void Serve(const httplib::Request& rq, httplib::Response& rs) {
        const int now = ++atOnce_;
        for (int seen = mostAtOnce_; now > seen && !mostAtOnce_.compare_exchange_weak(seen, now);) {
        }
        Received r;
        r.body = nlohmann::ordered_json::parse(rq.body, nullptr, false);
        r.authorization = rq.get_header_value("Authorization");
        r.accept = rq.get_header_value("Accept");
        r.contentType = rq.get_header_value("Content-Type");
        Mode mode;
        nlohmann::ordered_json reply;
        {
            std::lock_guard lock(m_);
            received_.push_back(r);
            mode = mode_;
            reply = {{"Vars", vars_}, {"Hash", r.body.is_object() ? r.body.value("hash", "") : ""}, {"Cohort", cohort_}};
            if (mode == Mode::OtherHash) reply["Hash"] = "00000000-0000-0000-0000-000000000000";
            if (mode == Mode::Fail) {
                rs.status = status_;
                rs.set_content(failBody_, "text/plain");
            }
        }
        if (mode == Mode::Stall) {
            stalling_ = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (stalling_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (mode == Mode::Garbage) rs.set_content("{\"Vars\": [1, 2", "application/json");
        if (mode == Mode::Answer || mode == Mode::OtherHash || mode == Mode::Stall)
            rs.set_content(reply.dump(), "application/json");
        --atOnce_;
    }

    std::unique_ptr<LoopbackHttpServer> http_;
    mutable std::mutex m_;
    nlohmann::ordered_json vars_ = nlohmann::ordered_json::object();
    std::string cohort_ = "b";
    Mode mode_ = Mode::Answer;
    int status_ = 500;
    std::string failBody_;
    std::vector<Received> received_;
    std::atomic<int> atOnce_{0};
    std::atomic<int> mostAtOnce_{0};
    std::atomic<bool> stalling_{false};
};

}  // namespace engine::testing
