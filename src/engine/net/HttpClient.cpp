/*
 * Sends HTTP and HTTPS requests through cpp-httplib. Get, Post and Head fill in a request for
 * Send, which runs Perform on a thread of its own and posts the result to the main thread;
 * PostSync runs Perform on the calling thread and turns failures into exceptions. One process-wide
 * registry, guarded by its mutex, lists the worker threads and the clients in the middle of a
 * send. Shutdown uses those lists to stop clients, wait briefly for workers and detach the rest.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>
#include <netdb.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/tasks/MainThread.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

struct Url {
    std::string scheme, host, path;
    int port = 0;
    bool ok = false;
    std::string Origin() const {
        return scheme + "://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
               std::to_string(port);
    }
};

Url ParseUrl(const std::string& text) {
    Url u;
    auto sep = text.find("://");
    if (sep == std::string::npos) return u;
    u.scheme = text.substr(0, sep);
    for (auto& c : u.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (u.scheme != "http" && u.scheme != "https") return u;
    std::string rest = text.substr(sep + 3);
    auto slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    u.path = slash == std::string::npos ? "/" : rest.substr(slash);
    // The fragment is not part of a request. Cutting it can leave the path empty, which the next
    // line turns into "/".
    if (auto hash = u.path.find('#'); hash != std::string::npos) u.path.erase(hash);
    if (u.path.empty() || u.path[0] != '/') u.path.insert(0, "/");
    // Searches from the right, so user information that itself contains an @ is removed whole.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string portText;
    // Inside brackets colons belong to the address, so the port is looked for after the closing
    // one.
    if (!authority.empty() && authority[0] == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) return u;
        u.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':')
            portText = authority.substr(close + 2);
    } else {
        auto colon = authority.rfind(':');
        u.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    // Set before the port text is read, so a URL without a port, or with a bare colon, keeps the
    // scheme's default.
    u.port = u.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        try {
            u.port = std::stoi(portText);
        } catch (...) {
            return u;
        }
    }
    u.ok = !u.host.empty() && u.port > 0 && u.port < 65536;
    return u;
}

// Turns a Location value into a full URL. With the base path "/a/b?x=1" and the location "c", the
// query is cut, the path shortened to "/a/" and the result ends in "/a/c".
std::string ResolveLocation(const Url& base, const std::string& location) {
    if (location.find("://") != std::string::npos) return location;
    if (location.rfind("//", 0) == 0) return base.scheme + ":" + location;
    if (!location.empty() && location[0] == '/') return base.Origin() + location;
    std::string dir = base.path.substr(0, base.path.find('?'));
    dir = dir.substr(0, dir.rfind('/') + 1);
    return base.Origin() + dir + location;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    CaseInsensitiveLess less;
    return !less(a, b) && !less(b, a);
}

// Does a fresh, blocking lookup. Perform calls it after a failed connection to tell an unknown
// host from one that does not answer.
bool Resolves(const std::string& host) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &res);
    if (res) freeaddrinfo(res);
    return rc == 0;
}

// A worker's state as the registry sees it. `abandoned` is set (under the registry's mutex) when a
// shutdown stops waiting for the worker: it then delivers nothing.
struct WorkerState {
    std::atomic<bool> done{false};
    bool abandoned = false;
    std::string where;  // the request's scheme, host and path, for the abandon line
};

// The mutex guards the lists, the CA path and each worker's `abandoned` flag. The counters are
// atomic so that they can be read without it.
struct Registry {
    std::mutex mutex;
    // Clients in the middle of a send. Stopping one may block while it resolves its host or
    // opens its connection (the client holds its socket's lock then), so a shutdown stops each
    // from a stopper thread of its own, which shares the client and keeps stopping it until its
    // send has returned.
    struct ActiveClient {
        std::shared_ptr<httplib::Client> client;
        // Shared with the stopper thread, which can still be looking at it after this entry has
        // been erased.
        std::shared_ptr<std::atomic<bool>> sent = std::make_shared<std::atomic<bool>>(false);
        bool stopperStarted = false;
    };
    std::list<ActiveClient> active;
    std::list<std::pair<std::thread, std::shared_ptr<WorkerState>>> workers;
    std::atomic<bool> stopping{false};
    std::atomic<int> inFlight{0};
    // Abandoned workers still running.
    std::atomic<int> leftBehind{0};
    std::string extraCa;

    // Joins workers that have finished; the caller holds the mutex.
    void ReapLocked() {
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->second->done.load()) {
                // The join cannot deadlock on the mutex: a worker sets `done` while holding it, so
                // once the caller sees the flag under the lock, the worker has already let go.
                it->first.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Registry& registry() {
    static Registry* r = new Registry();  // outlives static destruction of other objects
    return *r;
}

HttpResult Failure(const std::string& error, const std::string& url) {
    HttpResult r;
    r.result = HttpResultKind::ConnectionError;
    r.error = error;
    r.url = url;
    return r;
}

// Starts from the system's default certificates and adds the extra file if one is set. A file that
// fails to load costs a warning, and the request goes on with the defaults.
X509_STORE* MakeTrustStore(const std::string& extraCa) {
    X509_STORE* store = X509_STORE_new();
    X509_STORE_set_default_paths(store);
    if (!extraCa.empty() && X509_STORE_load_file(store, extraCa.c_str()) != 1)
        Debug::LogWarning("HttpClient: extra CA file could not be loaded: " + extraCa);
    return store;
}

}  // namespace

// Blocks until there is a final answer, following redirects itself, and reports network failures
// in the result. One deadline, fixed at the start, covers all hops.
HttpResult HttpClient::Perform(const HttpRequest& request) {
    Registry& reg = registry();
    const auto start = Clock::now();
    const bool limited = request.timeoutSeconds > 0;
    const auto deadline = start + std::chrono::seconds(request.timeoutSeconds);
    std::string url = request.url;
    std::string method = request.method.empty() ? "GET" : request.method;
    std::string body = request.body;
    auto headers = request.headers;
    std::string extraCa;
    {
        // Copied so that the lock is not held during network work; a path set later applies from
        // the next request.
        std::lock_guard lock(reg.mutex);
        extraCa = reg.extraCa;
    }

    for (int hop = 0;; ++hop) {
        Url u = ParseUrl(url);
        if (!u.ok) return Failure("Malformed URL", url);
        // Recomputed per hop: with a limit of 10 s and a first hop of 4 s, the second gets 6 s. A
        // limit of zero or less means no deadline, and the socket timeouts are then a day.
        auto remaining = limited
                             ? std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                             : std::chrono::milliseconds(24LL * 3600 * 1000);
        if (remaining.count() <= 0) return Failure("Request timeout", url);

        // Shared because a stopper thread may still be calling stop() on it when this function
        // returns.
        auto client = std::make_shared<httplib::Client>(u.Origin());
        httplib::Client& cli = *client;
        cli.set_follow_location(false);  // followed below, each hop with a fresh trust store
        cli.set_keep_alive(false);
        cli.set_connection_timeout(remaining);
        cli.set_read_timeout(remaining);
        cli.set_write_timeout(remaining);
        if (u.scheme == "https") {
            cli.enable_server_certificate_verification(true);
            cli.set_ca_cert_store(MakeTrustStore(extraCa));  // the client's context takes it over
        }

        httplib::Request req;
        req.method = method;
        req.path = u.path;
        for (auto& [k, v] : headers) req.headers.emplace(k, v);
        // A POST gets a content type even with an empty body. A Content-Type among the caller's
        // headers wins over the request's own field.
        if (!body.empty() || method == "POST") {
            req.body = body;
            if (!req.has_header("Content-Type"))
                req.headers.emplace("Content-Type", request.contentType.empty()
                                                        ? "application/x-www-form-urlencoded"
                                                        : request.contentType);
        }
        httplib::Response res;
        httplib::Error err = httplib::Error::Success;
        {
            // Checking the flag and registering happen under one lock. Shutdown sets the flag
            // under the same lock, so either this request sees it or Shutdown finds the client in
            // the list.
            std::lock_guard lock(reg.mutex);
            if (reg.stopping) return Failure("Request aborted", url);
            reg.active.push_back(Registry::ActiveClient{client});
        }
        bool ok = cli.send(req, res, err);
        {
            std::lock_guard lock(reg.mutex);
            for (auto it = reg.active.begin(); it != reg.active.end(); ++it)
                if (it->client == client) {
                    // Ends the stopper's loop, if Shutdown has started one for this client.
                    it->sent->store(true);
                    reg.active.erase(it);
                    break;
                }
        }
        // Comes before the error is looked at, because a client stopped by Shutdown would
        // otherwise be reported as a network failure.
        if (reg.stopping) return Failure("Request aborted", url);
        if (!ok) {
            // A timed-out read or write arrives as the same error as a broken connection, so the
            // clock decides. The 50 ms margin lets a 10 s request that fails at 9.96 s count as
            // timed out.
            bool timedOut = limited && Clock::now() + std::chrono::milliseconds(50) >= deadline;
            switch (err) {
                case httplib::Error::Connection:
                    return Failure(Resolves(u.host) ? "Cannot connect to destination host"
                                                    : "Cannot resolve destination host",
                                   url);
                case httplib::Error::ConnectionTimeout:
                    return Failure("Request timeout", url);
                case httplib::Error::Read:
                    return Failure(timedOut ? "Request timeout" : "Failed to receive data", url);
                case httplib::Error::Write:
                    return Failure(timedOut ? "Request timeout" : "Failed to send data", url);
                case httplib::Error::SSLConnection:
                case httplib::Error::SSLLoadingCerts:
                case httplib::Error::SSLServerVerification:
                    return Failure("Unable to complete SSL connection", url);
                // The server did answer here, so the status is kept and the failure gets a kind of
                // its own.
                case httplib::Error::Compression: {
                    HttpResult r = Failure("Failed to decompress data", url);
                    r.result = HttpResultKind::DataProcessingError;
                    r.responseCode = res.status;
                    return r;
                }
                default:
                    return Failure("Unknown Error", url);
            }
        }

        const bool redirect = res.status == 301 || res.status == 302 || res.status == 303 ||
                              res.status == 307 || res.status == 308;
        // A redirect status without a Location header falls through and is returned as an ordinary
        // answer.
        if (redirect && res.has_header("Location")) {
            // `hop` counts the redirects already followed: a limit of 2 follows two and fails on
            // the third, and 0 refuses the first.
            if (hop >= request.redirectLimit) return Failure("Redirect limit exceeded", url);
            std::string next = ResolveLocation(u, res.get_header_value("Location"));
            // After a 303 the next hop becomes a GET without a body; the other redirects repeat
            // the method and body.
            if (res.status == 303 && method != "HEAD") {
                method = "GET";
                body.clear();
            }
            // Credentials stay with the host they were meant for.
            if (Url n = ParseUrl(next); !n.ok || n.host != u.host || n.port != u.port || n.scheme != u.scheme)
                std::erase_if(headers, [](auto& h) {
                    // Removed from the local copy for good: a later hop back to the first host
                    // goes without them too.
                    return EqualsIgnoreCase(h.first, "Authorization") || EqualsIgnoreCase(h.first, "Cookie");
                });
            url = next;
            continue;
        }

        HttpResult r;
        r.url = url;
        r.responseCode = res.status;
        r.body = std::move(res.body);
        for (auto& [k, v] : res.headers) {
            // A repeated header is joined into one value, so "a" and then "b" become "a, b".
            auto [it, fresh] = r.headers.emplace(k, v);
            if (!fresh) it->second += ", " + v;
        }
        // The body and headers stay in the result, so a caller can still read the server's error
        // page.
        if (res.status >= 400) {
            r.result = HttpResultKind::ProtocolError;
            std::string reason = HttpReasonPhrase(res.status);
            r.error = "HTTP/1.1 " + std::to_string(res.status) + (reason.empty() ? "" : " " + reason);
        } else {
            r.result = HttpResultKind::Success;
        }
        return r;
    }
}

// Returns at once. The completion may be empty; otherwise it is posted to the main thread, unless
// a shutdown has abandoned the worker.
void HttpClient::Send(HttpRequest request, Completion onDone) {
    Registry& reg = registry();
    auto state = std::make_shared<WorkerState>();
    // The query is cut off, so it does not appear in the log line about an abandoned request.
    if (Url u = ParseUrl(request.url); u.ok) state->where = u.scheme + "://" + u.host + u.path.substr(0, u.path.find('?'));
    // Held until the worker is in the list, so a concurrent Shutdown cannot miss a thread that has
    // started. Finished threads are joined here, which keeps the list from growing.
    std::lock_guard lock(reg.mutex);
    reg.ReapLocked();
    reg.inFlight++;
    std::thread worker([request = std::move(request), onDone = std::move(onDone), state]() mutable {
        HttpResult result = Perform(request);
        Registry& r = registry();
        // Makes the check and the delivery one step, so Shutdown cannot abandon the worker between
        // them.
        std::lock_guard done(r.mutex);
        if (!state->abandoned) {
            if (onDone)
                MainThread::Post([onDone = std::move(onDone), result = std::move(result)]() { onDone(result); });
            r.inFlight--;
        } else {
            // Shutdown has already moved this worker from `inFlight` to `leftBehind`, so that is
            // the count to lower.
            r.leftBehind--;
        }
        state->done.store(true);
    });
    reg.workers.emplace_back(std::move(worker), state);
}

void HttpClient::Get(const std::string& url, Completion onDone, int timeoutSeconds, Headers headers) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    r.headers = std::move(headers);
    Send(std::move(r), std::move(onDone));
}

void HttpClient::Post(const std::string& url, std::string body, std::string contentType, Completion onDone,
                      int timeoutSeconds, Headers headers) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    r.timeoutSeconds = timeoutSeconds;
    r.headers = std::move(headers);
    Send(std::move(r), std::move(onDone));
}

void HttpClient::Head(const std::string& url, Completion onDone, int timeoutSeconds, Headers headers) {
    HttpRequest r;
    r.method = "HEAD";
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    r.headers = std::move(headers);
    Send(std::move(r), std::move(onDone));
}

// Blocks the caller and returns normally for statuses below 400. The call is not in the worker
// list: Shutdown stops its client but does not wait for it.
SyncHttpResponse HttpClient::PostSync(const std::string& url, const std::string& body,
                                      const std::string& contentType, const Headers& headers,
                                      int timeoutSeconds) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    r.contentType = contentType;
    r.headers = headers;
    r.timeoutSeconds = timeoutSeconds;
    HttpResult res = Perform(r);
    // A code of 0 means no answer came. The branches compare the exact texts that Perform returns,
    // so the two must change together.
    if (res.responseCode == 0) {
        if (res.error == "Request timeout") throw WebException("The operation has timed out.");
        if (res.error == "Cannot resolve destination host")
            throw WebException("The remote name could not be resolved: '" + ParseUrl(url).host + "'");
        throw WebException("Unable to connect to the remote server: " + res.error);
    }
    if (res.responseCode >= 400)
        throw WebException("The remote server returned an error: (" + std::to_string(res.responseCode) +
                           ") " + HttpReasonPhrase(res.responseCode) + ".");
    return SyncHttpResponse{res.responseCode, HttpStatusName(res.responseCode), std::move(res.body),
                            std::move(res.headers)};
}

void HttpClient::SetExtraCaFile(const std::string& path) {
    std::lock_guard lock(registry().mutex);
    registry().extraCa = path;
}

std::string HttpClient::ExtraCaFile() {
    std::lock_guard lock(registry().mutex);
    return registry().extraCa;
}

// Counts workers from Send until their result is posted, not until the completion has run;
// PostSync is not counted.
int HttpClient::InFlight() {
    return registry().inFlight.load();
}

int HttpClient::LeftBehind() {
    return registry().leftBehind.load();
}

// Returns normally when no worker is left behind. Otherwise a detached thread may still be
// running, so the process ends without exit handlers or static destructors, and the streams have
// to be flushed by hand first.
void HttpClient::EndProcessIfLeftBehind(int code) {
    Shutdown();
    if (LeftBehind() == 0) return;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(code);
}

// Waits at most about the grace period for workers, then detaches those still running. Abandoned
// requests never call their completion.
void HttpClient::Shutdown() {
    Registry& reg = registry();
    std::unique_lock lock(reg.mutex);
    reg.stopping = true;
    // A request may be between registering and opening its socket when stop() first runs, so
    // keep stopping while workers run. A worker still resolving a name or opening a connection
    // cannot be stopped: after a short grace it is left behind, and delivers nothing.
    const auto giveUp = Clock::now() + std::chrono::milliseconds(kShutdownGraceMs);
    for (;;) {
        for (auto& a : reg.active) {
            if (a.stopperStarted) continue;
            a.stopperStarted = true;
            // The thread owns its share of the client and the flag, so it can outlive both the
            // list entry and this call. A stop() that blocks holds up neither the loop nor the
            // registry's mutex.
            std::thread([client = a.client, sent = a.sent] {
                while (!sent->load()) {
                    client->stop();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            }).detach();
        }
        bool allDone = true;
        for (auto& w : reg.workers) allDone = allDone && w.second->done.load();
        if (allDone || Clock::now() >= giveUp) break;
        // Workers need the mutex to deliver and set `done`; keeping it during the sleep would
        // leave them unfinished until the grace ran out.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        lock.lock();
    }
    // Joins the finished workers first, so those left in the list are the ones to abandon. With
    // the lock held none of them can finish in between.
    reg.ReapLocked();
    for (auto& [thread, state] : reg.workers) {
        state->abandoned = true;
        reg.inFlight--;
        reg.leftBehind++;
        thread.detach();
        Debug::LogWarning("HttpClient: a request still waiting on the network is abandoned: " + state->where);
    }
    reg.workers.clear();
    // Lets new requests start after a shutdown.
    reg.stopping = false;
}

}  // namespace engine
