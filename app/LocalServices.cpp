/*
 * Runs two independent loopback servers, one HTTP and one HTTPS, each listening on its own thread
 * with handlers that answer from constants, the request or the clock. Both start in the same
 * order: register the handlers, bind a port, start the thread, wait until the server runs. The
 * HTTPS one first makes two keys, an authority certificate and a server certificate signed by it,
 * and hands the authority to the HTTP client through a temporary file. Stop joins the threads
 * before the servers they use are destroyed.
 */
#include "app/LocalServices.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/text/DateTime.h"
#include "saves/TimeJSON.h"

namespace Tolvern::App {

namespace {

// Builds one extension from OpenSSL's text form and adds it to the certificate. X509_add_ext
// stores a copy, so the extension made here is freed. The context names issuer and subject because
// some values, such as "hash", are worked out from the certificate itself. A value that cannot be
// built is left out without an error.
void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// Makes and signs a certificate that the caller must free. With a null issuer and issuerKey it is
// self-signed: it names itself as issuer and is signed with its own key.
X509* NewCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool isCa, long serial) {
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting an hour in the past tolerates a small clock difference; the end lies seven days
    // ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509* signer = issuer ? issuer : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    if (isCa) {
        AddExt(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExt(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExt(cert, signer, NID_basic_constraints, "CA:FALSE");
        // Clients connect by address, and certificate checks match an address against an IP entry
        // here, not a DNS name.
        AddExt(cert, signer, NID_subject_alt_name, "IP:127.0.0.1");
        AddExt(cert, signer, NID_ext_key_usage, "serverAuth");
    }
    // "hash" is computed from the public key, so the key has to be set before this.
    AddExt(cert, signer, NID_subject_key_identifier, "hash");
    // The signature covers every field above, so it must come last; a later change would
    // invalidate it.
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

// The time service's answer: this machine's UTC time as the time record.
std::string TimeAnswer() {
    Saves::TimeJSON t;
    t.DateTimeFill(engine::DateTime::UtcNow());
    return "{\"year\":" + std::to_string(t.year) + ",\"month\":" + std::to_string(t.month) +
           ",\"day\":" + std::to_string(t.day) + ",\"hour\":" + std::to_string(t.hour) +
           ",\"minute\":" + std::to_string(t.minute) + ",\"second\":" + std::to_string(t.second) + "}";
}

// The publisher's server information as its three endpoints write it.
std::string ServerInfoJson() {
    // Both fields come from one clock reading, so they agree: 5999 ms is reported with 5 s.
    const long long ms = engine::DateTime::UtcNow().ToUnixTimeMilliseconds();
    return "{\"clientIp\":\"127.0.0.1\",\"serverTimeMillis\":" + std::to_string(ms) +
           ",\"serverTimeSeconds\":" + std::to_string(ms / 1000) + "}";
}

}  // namespace

struct LocalServices::Server {
    httplib::Server http;
    std::thread thread;
};

struct LocalServices::TimeServer {
    EVP_PKEY* caKey = nullptr;
    EVP_PKEY* key = nullptr;
    X509* ca = nullptr;
    X509* cert = nullptr;
    std::unique_ptr<httplib::SSLServer> https;
    std::thread thread;
    std::string caFile;
    // Accepts a half-built object, since the OpenSSL free functions ignore null. The thread must
    // already be joined: destroying a joinable std::thread ends the process.
    ~TimeServer() {
        X509_free(ca);
        X509_free(cert);
        EVP_PKEY_free(caKey);
        EVP_PKEY_free(key);
    }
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
    server_->http.Post(kRemoteConfigPath, [](const httplib::Request& req, httplib::Response& res) {
        // With exceptions off, a malformed body parses to a discarded value, which is not an
        // object and so gets the 400 answer too.
        const auto request = nlohmann::json::parse(req.body, nullptr, false);
        if (!request.is_object() || !request.contains("hash") || !request["hash"].is_string()) {
            res.status = 400;
            res.set_content("a request object with a hash was expected", "text/plain");
            return;
        }
        // ordered_json keeps the keys in the order written here, where plain json would sort them.
        nlohmann::ordered_json reply = {{"Vars", nlohmann::ordered_json::parse(kRemoteVars)},
                                        {"Hash", request["hash"]},
                                        {"Cohort", kRemoteCohort}};
        res.set_content(reply.dump(), "application/json");
    });
    // Binding happens before the thread starts, so the port is known, and a failure can be
    // returned, before anything listens.
    port_ = server_->http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        error = "no loopback port could be bound";
        port_ = 0;
        return false;
    }
    // The wait after this keeps Start from returning before the server runs, so that a following
    // Stop finds a running server to end.
    server_->thread = std::thread([this] { server_->http.listen_after_bind(); });
    while (!server_->http.is_running()) std::this_thread::yield();
    return true;
}

bool LocalServices::StartTimeService(std::string& error) {
    // Held locally until everything has succeeded: an early return frees the keys and
    // certificates, and time_ is either null or a running service.
    auto t = std::make_unique<TimeServer>();
    t->caKey = EVP_EC_gen("P-256");
    t->key = EVP_EC_gen("P-256");
    if (!t->caKey || !t->key) {
        error = "no key for the time service's certificate";
        return false;
    }
    t->ca = NewCert(t->caKey, "Tolvern local time service authority", nullptr, nullptr, true, 1);
    t->cert = NewCert(t->key, "127.0.0.1", t->ca, t->caKey, false, 2);
    // The process id in the name keeps runs going on at the same time from overwriting each
    // other's file.
    t->caFile = (std::filesystem::temp_directory_path() /
                 ("tolvern-time-ca-" + std::to_string(static_cast<long>(getpid())) + ".pem"))
                    .string();
    if (FILE* f = std::fopen(t->caFile.c_str(), "wb")) {
        PEM_write_X509(f, t->ca);
        std::fclose(f);
    } else {
        error = "cannot write " + t->caFile;
        return false;
    }
    t->https = std::make_unique<httplib::SSLServer>(t->cert, t->key);
    t->https->Get("/time.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(TimeAnswer(), "application/json");
    });
    t->https->Get("/api/game_content/server_info", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"succeed\":true,\"code\":0,\"codeMsg\":\"ok\",\"data\":" + ServerInfoJson() + "}",
                        "application/json");
    });
    t->https->Get("/inner/user/server_info", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"code\":0,\"msg\":\"ok\",\"detail\":\"\",\"data\":" + ServerInfoJson() + "}",
                        "application/json");
    });
    t->https->Get("/info", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("127.0.0.1|" + std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds()), "text/plain");
    });
    timePort_ = t->https->bind_to_any_port("127.0.0.1");
    if (timePort_ <= 0) {
        // The file is not covered by the destructor, so this path has to delete it.
        std::remove(t->caFile.c_str());
        error = "no loopback port could be bound for the time service";
        timePort_ = 0;
        return false;
    }
    // The thread captures the server's own pointer because t is moved into time_ below; the server
    // itself does not move.
    httplib::SSLServer* https = t->https.get();
    t->thread = std::thread([https] { https->listen_after_bind(); });
    while (!https->is_running()) std::this_thread::yield();
    engine::HttpClient::SetExtraCaFile(t->caFile);
    time_ = std::move(t);
    return true;
}

// May be called repeatedly, and the destructor relies on that: a stopped time service is null and
// a joined thread is no longer joinable. Each server is told to stop before its join, which would
// otherwise wait forever.
void LocalServices::Stop() {
    if (time_) {
        time_->https->stop();
        if (time_->thread.joinable()) time_->thread.join();
        std::remove(time_->caFile.c_str());
        time_.reset();
    }
    if (!server_ || !server_->thread.joinable()) return;
    server_->http.stop();
    server_->thread.join();
}

std::string LocalServices::Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace Tolvern::App
