#pragma once
// HTTP(S) requests on background threads. Each request runs on a worker thread and delivers
// exactly one completion, queued to the main thread (MainThread::Post), so callbacks run at
// the next update point. TLS always verifies the server against the system trust store plus
// an optional extra CA file (tests trust their own CA through it).
//
// Nothing here logs requests: headers and bodies may carry credentials.
#include <functional>
#include <string>

#include "engine/net/HttpResult.h"

namespace engine {

struct SyncHttpResponse {
    long status = 0;
    std::string statusName;  // HttpStatusName(status)
    std::string body;
    HttpHeaders headers;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResult&)>;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static void Send(HttpRequest request, Completion onDone);
    static void Get(const std::string& url, Completion onDone, int timeoutSeconds = 0, Headers headers = {});
    static void Post(const std::string& url, std::string body, std::string contentType, Completion onDone,
                     int timeoutSeconds = 0, Headers headers = {});
    static void Head(const std::string& url, Completion onDone, int timeoutSeconds = 0, Headers headers = {});

    // Runs one exchange on the calling thread and returns its result.
    static HttpResult Perform(const HttpRequest& request);

    // A blocking POST. A status >= 400, or no response at all, throws WebException.
    static constexpr int kSyncDefaultTimeoutSeconds = 100;
    static SyncHttpResponse PostSync(const std::string& url, const std::string& body,
                                     const std::string& contentType, const Headers& headers = {},
                                     int timeoutSeconds = kSyncDefaultTimeoutSeconds);

    // A PEM file of extra trusted certificates, on top of the system store; empty for none.
    static void SetExtraCaFile(const std::string& path);
    static std::string ExtraCaFile();

    // Requests still running on workers.
    static int InFlight();
    // Aborts running requests (their completions report "Request aborted") and joins every
    // worker. A worker that cannot be stopped (resolving a name, opening a connection) is left
    // behind after kShutdownGraceMs with a warning naming its request, and delivers nothing: the
    // caller never waits on the network. Later requests start new workers.
    static constexpr int kShutdownGraceMs = 250;
    static void Shutdown();
    // Workers a shutdown left behind that are still running.
    static int LeftBehind();
    // For the end of main: shuts down, and when a worker is still left behind ends the process
    // at once with `code` (output flushed), without exit handlers. Those would free the TLS
    // library's tables and static objects while the worker still uses them. Returns otherwise.
    static void EndProcessIfLeftBehind(int code);
};

}  // namespace engine
