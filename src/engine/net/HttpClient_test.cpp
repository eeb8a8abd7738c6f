/*
 * Drives HttpClient against loopback HTTP and HTTPS servers in the same process and checks what
 * reaches the main thread. A request travels from Send or Get to a worker, the worker posts its
 * completion, and the test runs it by draining the MainThread queue, so the main thread has to be
 * bound before a request starts. Exchange wraps that round trip for tests that need just the
 * result; tests about timing, threads or shutdown call HttpClient directly and pump for
 * themselves. The client's workers and the queue outlive a single test, so both fixtures shut the
 * client down and clear the queue in teardown.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <thread>

#include "engine/core/Exceptions.h"
#include "engine/net/Reachability.h"
#include "engine/tasks/MainThread.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDataFolder.h"
#include "support/TestCertificates.h"

using namespace engine;
using engine::testing::LoopbackHttpServer;

namespace {

// Runs the main-thread queue until `done` or a generous cap; the cap only guards a hang.
template <typename Pred>
bool PumpUntil(Pred done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The condition is tested before the queue is drained, so one that already holds returns at
    // once and leaves posted work waiting. Callers that want that work run must drain again.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Sends one request and waits for its completion on the main thread.
HttpResult Exchange(HttpRequest request) {
    std::optional<HttpResult> got;
    int completions = 0;
    HttpClient::Send(std::move(request), [&](const HttpResult& r) {
        EXPECT_TRUE(MainThread::IsMainThread());
        got = r;
        ++completions;
    });
    // Waiting for the worker to finish as well as for the result makes the count below meaningful:
    // a second completion would already be queued, and the extra Drain would run it and raise the
    // count to 2.
    EXPECT_TRUE(PumpUntil([&] { return got.has_value() && HttpClient::InFlight() == 0; }));
    MainThread::Drain();
    EXPECT_EQ(completions, 1);
    // After a time-out the expectation above has already failed; an empty result lets the caller's
    // own checks go on instead of reading an empty optional.
    return got.value_or(HttpResult{});
}

HttpRequest Req(std::string method, std::string url, int timeout = 0) {
    HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    r.timeoutSeconds = timeout;
    return r;
}

// Yields a port that had a listener a moment ago and has none now, so a connection is refused
// rather than left waiting. The number is read before `s` is destroyed.
int ClosedPort() {
    LoopbackHttpServer s;
    s.Start();
    return s.port();  // closed again when `s` goes
}

}  // namespace

// Serves the plain HTTP tests from one loopback server with a route per kind of answer. The mutex,
// condition variable and flag belong to /slow, which holds its answer back until teardown releases
// it or five seconds pass.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Bind();
        server_.server().Get("/hello", [](const httplib::Request& rq, httplib::Response& rs) {
            // Sends a request header back as a response header, so a single exchange shows both
            // that custom headers go out and that they can be looked up in the result.
            rs.set_header("X-Echo", rq.get_header_value("x-token-check"));
            rs.set_content("hi", "text/plain");
        });
        server_.server().Post("/echo", [](const httplib::Request& rq, httplib::Response& rs) {
            // Joins what the server received with a bar: "a=1" sent as application/json comes back
            // as "a=1|application/json".
            rs.set_content(rq.body + "|" + rq.get_header_value("Content-Type"), "text/plain");
        });
        server_.server().Get("/missing", [](const httplib::Request&, httplib::Response& rs) {
            rs.status = 404;
            rs.set_content("{\"err\":\"nope\"}", "application/json");
        });
        server_.server().Get("/boom", [](const httplib::Request&, httplib::Response& rs) {
            rs.status = 500;
            rs.set_content("down", "text/plain");
        });
        server_.server().Get("/slow", [this](const httplib::Request&, httplib::Response& rs) {
            std::unique_lock lock(mutex_);
            // The predicate makes an early release count too: if the flag is already set, the
            // handler does not wait. Five seconds is well past the one-second limit of the
            // time-out case, so there the client gives up first.
            cv_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
            rs.set_content("late", "text/plain");
        });
        server_.server().Get(
            "/moved", [](const httplib::Request&, httplib::Response& rs) { rs.set_redirect("/hello", 302); });
        server_.server().Post("/see-other", [](const httplib::Request&, httplib::Response& rs) {
            rs.set_redirect("/hello", 303);
        });
        server_.Start();
    }
    void TearDown() override {
        {
            // Setting the flag under the handler's mutex keeps the wake-up from falling between
            // its test of the flag and its going to sleep.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        cv_.notify_all();
        // Shutdown comes before Clear because aborted requests still post completions. Clearing
        // afterwards drops those too, so they cannot run later against locals of a finished test.
        HttpClient::Shutdown();
        MainThread::Clear();
    }

    LoopbackHttpServer server_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool release_ = false;
};

TEST_F(HttpClientTest, GetDeliversOnceOnTheMainThreadWithHeaders) {
    int calls = 0;
    std::optional<HttpResult> got;
    std::thread::id deliveredOn;
    HttpClient::Get(
        server_.Url("/hello"),
        [&](const HttpResult& r) {
            ++calls;
            got = r;
            deliveredOn = std::this_thread::get_id();
        },
        5, {{"X-Token-Check", "abc"}});
    // The answer arrives on a worker; the completion waits for the main thread's update point.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Watches the queue without draining it. Once a completion is pending or the worker is gone,
    // the callback must still not have run.
    while (HttpClient::InFlight() > 0 && MainThread::PendingCount() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(calls, 0) << "completions wait for the main thread's update point";

    ASSERT_TRUE(PumpUntil([&] { return calls > 0 && HttpClient::InFlight() == 0; }));
    // Further drains would run a duplicate completion, which a single successful pump could miss.
    for (int i = 0; i < 5; ++i) MainThread::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->result, HttpResultKind::Success);
    EXPECT_EQ(got->responseCode, 200);
    EXPECT_EQ(got->body, "hi");
    EXPECT_EQ(got->error, "");
    EXPECT_EQ(got->GetResponseHeader("x-echo"), "abc");  // the request header reached the server
    EXPECT_EQ(got->GetResponseHeader("CONTENT-TYPE"), "text/plain");
}

TEST_F(HttpClientTest, PostHeadAndRedirects) {
    HttpRequest post = Req("POST", server_.Url("/echo"));
    post.body = "a=1";
    post.contentType = "application/json";
    EXPECT_EQ(Exchange(post).body, "a=1|application/json");
    // An empty form post (the geo lookup sends one) still goes out as a POST.
    EXPECT_EQ(Exchange(Req("POST", server_.Url("/echo"))).body, "|application/x-www-form-urlencoded");

    // The /hello handler sets the body "hi", but a HEAD answer carries headers alone, hence status
    // 200 with an empty body.
    HttpResult head = Exchange(Req("HEAD", server_.Url("/hello")));
    EXPECT_EQ(head.responseCode, 200);
    EXPECT_EQ(head.body, "");

    HttpResult moved = Exchange(Req("GET", server_.Url("/moved")));
    EXPECT_EQ(moved.body, "hi");
    // The result reports the address finally reached, not the one asked for.
    EXPECT_EQ(moved.url, server_.Url("/hello"));
    EXPECT_EQ(Exchange(Req("POST", server_.Url("/see-other"))).body, "hi");  // 303 turns into GET
}

TEST_F(HttpClientTest, FailuresCarryTheReferenceTexts) {
    // A DNS label holds at most 63 characters, so this one of 64 cannot name a real host, whatever
    // resolver the machine uses.
    const std::string unresolvable = "http://" + std::string(64, 'a') + ".invalid/";
    struct Case {
        const char* name;
        HttpRequest request;
        HttpResultKind kind;
        long status;
        std::string error, body;
    };
    // Two families of failure: an answer with an error status is a ProtocolError that keeps its
    // status and body, while an exchange without an answer is a ConnectionError with status 0 and
    // no body.
    const Case cases[] = {
        {"404 keeps its body", Req("GET", server_.Url("/missing")), HttpResultKind::ProtocolError, 404,
         "HTTP/1.1 404 Not Found", "{\"err\":\"nope\"}"},
        {"500", Req("GET", server_.Url("/boom")), HttpResultKind::ProtocolError, 500,
         "HTTP/1.1 500 Internal Server Error", "down"},
        {"refused", Req("GET", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"),
         HttpResultKind::ConnectionError, 0, "Cannot connect to destination host", ""},
        {"unresolvable", Req("GET", unresolvable), HttpResultKind::ConnectionError, 0,
         "Cannot resolve destination host", ""},
        {"time-out", Req("GET", server_.Url("/slow"), 1), HttpResultKind::ConnectionError, 0,
         "Request timeout", ""},
        {"malformed", Req("GET", "not a url"), HttpResultKind::ConnectionError, 0, "Malformed URL", ""},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages, as the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        HttpResult r = Exchange(c.request);
        EXPECT_EQ(r.result, c.kind);
        EXPECT_EQ(r.responseCode, c.status);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST_F(HttpClientTest, CredentialsDoNotFollowARedirectToAnotherHost) {
    LoopbackHttpServer other;
    other.server().Get("/who", [](const httplib::Request& rq, httplib::Response& rs) {
        // Reports the Authorization header as received, so nothing after "auth=" means it did not
        // arrive.
        rs.set_content("auth=" + rq.get_header_value("Authorization"), "text/plain");
    });
    other.Start();
    server_.server().Get("/away", [&](const httplib::Request&, httplib::Response& rs) {
        rs.set_redirect(other.Url("/who"), 302);
    });
    HttpRequest r = Req("GET", server_.Url("/away"));
    r.headers = {{"Authorization", "Bearer secret"}};
    EXPECT_EQ(Exchange(r).body, "auth=");
    // The counter-check: sent straight to the second server, the same header does arrive, so its
    // absence above is due to the redirect.
    r.url = other.Url("/who");
    EXPECT_EQ(Exchange(r).body, "auth=Bearer secret");
}

TEST_F(HttpClientTest, SyncPostReturnsOrThrows) {
    SyncHttpResponse ok = HttpClient::PostSync(server_.Url("/echo"), "{}", "application/json");
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.statusName, "OK");
    EXPECT_EQ(ok.body, "{}|application/json");
    server_.server().Post("/nope", [](const httplib::Request&, httplib::Response& rs) { rs.status = 404; });
    // Both kinds of failure end in the same exception: here an error status, next a refused
    // connection with no status.
    EXPECT_THROW(HttpClient::PostSync(server_.Url("/nope"), "", "text/plain"), WebException);
    EXPECT_THROW(HttpClient::PostSync("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", "", "x"),
                 WebException);
    EXPECT_EQ(HttpStatusName(404), "NotFound");
    EXPECT_EQ(HttpStatusName(500), "InternalServerError");
    // A code without a known name comes back as its decimal digits.
    EXPECT_EQ(HttpStatusName(299), "299");
}

TEST_F(HttpClientTest, ShutdownAbortsRunningRequestsWithoutHanging) {
    std::optional<HttpResult> got;
    HttpClient::Get(server_.Url("/slow"), [&](const HttpResult& r) { got = r; });  // no time-out
    ASSERT_TRUE(PumpUntil([] { return HttpClient::InFlight() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it reach the server
    auto start = std::chrono::steady_clock::now();
    HttpClient::Shutdown();
    // The handler may hold its answer for five seconds and the request has no limit of its own, so
    // returning within three shows that the abort ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(HttpClient::InFlight(), 0);
    // Shutdown has joined the worker, so its completion is already queued and one drain is enough.
    MainThread::Drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->error, "Request aborted");
}

// A request that cannot be stopped (its connection is still being opened: the listener's queue is
// full, so the handshake is never answered) does not hold the shutdown: it is left behind with a
// warning and delivers nothing, later.
TEST_F(HttpClientTest, ShutdownLeavesARequestStuckOpeningItsConnection) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    // The bind used port 0, which lets the system choose; this writes the chosen port into addr,
    // where the fillers and the URL take it from.
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;  // never accepted: they fill the queue
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a blocking connect would itself hang here once the queue is full.
        // The connect result is not needed: an attempt still in progress serves as well.
        const int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(c);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    bool delivered = false;
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/stuck?token=secret";
    // The three-second limit bounds how long the abandoned worker can live, and the long sleep
    // near the end is sized to outlast it.
    HttpClient::Get(url, [&](const HttpResult&) { delivered = true; }, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(HttpClient::InFlight(), 1);

    engine::testing::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    HttpClient::Shutdown();
    // The bound lies between the 250 ms grace period and the request's three seconds, so it tells
    // leaving the worker from waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(HttpClient::InFlight(), 0);
    EXPECT_EQ(log.Count("a request still waiting on the network is abandoned"), 1);
    EXPECT_FALSE(log.Contains("secret"));  // the query is not logged
    EXPECT_EQ(HttpClient::LeftBehind(), 1);

    // A process ending while such a worker runs ends at once with its code, without the exit
    // handlers that would free what the worker still uses.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HttpClient::Get(url, [](const HttpResult&) {}, 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        HttpClient::EndProcessIfLeftBehind(7);
        // Reached if the call above returns; exit code 0 then fails the parent's check for 7.
        // Using _exit also keeps the child from running the rest of the test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);

    std::this_thread::sleep_for(std::chrono::milliseconds(3200));  // past the request's own time-out
    // Runs whatever the worker might have posted on ending, so `delivered` staying false means the
    // completion was dropped, not still queued.
    MainThread::Drain();
    EXPECT_FALSE(delivered);
    EXPECT_EQ(HttpClient::InFlight(), 0);
    EXPECT_EQ(HttpClient::LeftBehind(), 0);
    HttpClient::EndProcessIfLeftBehind(5);  // nothing left behind: returns
    // The sockets stay open until now because closing them earlier could free the queue or refuse
    // the pending connection, and the request would no longer be stuck.
    for (int c : fillers) close(c);
    close(listener);
}

TEST(Reachability, DefaultsToLanAndIsSettable) {
    EXPECT_EQ(Reachability::Get(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::Set(NetworkReachability::NotReachable);
    // The casts pin the numeric values, 0 for not reachable and 2 for the local network, besides
    // the names.
    EXPECT_EQ(static_cast<int>(Reachability::Get()), 0);
    Reachability::Reset();
    EXPECT_EQ(static_cast<int>(Reachability::Get()), 2);
}

class HttpsTest : public engine::testing::DataFolderTest {
protected:
    void TearDown() override {
        HttpClient::Shutdown();
        // The extra CA applies to the whole process; clearing it puts later tests back on the
        // system store alone.
        HttpClient::SetExtraCaFile("");
        MainThread::Clear();
    }
    engine::testing::TestCertificates certs_;
};

TEST_F(HttpsTest, VerifiesAgainstTheConfiguredCa) {
    MainThread::Bind();
    LoopbackHttpServer good(certs_.serverCert(), certs_.serverKey());
    good.server().Get(
        "/t", [](const httplib::Request&, httplib::Response& rs) { rs.set_content("tls", "text/plain"); });
    good.Start();
    LoopbackHttpServer stranger(certs_.strangerCert(), certs_.strangerKey());
    stranger.server().Get(
        "/t", [](const httplib::Request&, httplib::Response& rs) { rs.set_content("x", "text/plain"); });
    stranger.Start();

    // Before the test CA is configured even the good server must be refused, which proves that the
    // later success comes from the CA file.
    HttpResult untrusted = Exchange(Req("GET", good.Url("/t"), 5));
    EXPECT_EQ(untrusted.error, "Unable to complete SSL connection");

    HttpClient::SetExtraCaFile(certs_.WriteCaFile(data_.path().string()));
    HttpResult trusted = Exchange(Req("GET", good.Url("/t"), 5));
    EXPECT_EQ(trusted.result, HttpResultKind::Success) << trusted.error;
    EXPECT_EQ(trusted.body, "tls");
    // Trusting one extra CA must not loosen the check: a certificate from outside it still fails.
    HttpResult selfSigned = Exchange(Req("GET", stranger.Url("/t"), 5));
    EXPECT_EQ(selfSigned.result, HttpResultKind::ConnectionError);
    EXPECT_EQ(selfSigned.error, "Unable to complete SSL connection");
}
