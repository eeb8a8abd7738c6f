/*
 * Tests the region lookup at two levels. A table of bodies goes straight into ReadAnswer, checking
 * whether a record comes out, which code it holds and whether a warning was logged. The second
 * half sends whole requests to a loopback server whose status and answer each test can set
 * beforehand, then calls Settle so that the outcome has arrived before anything is counted.
 */
#include "core/Region/TavrinRegion.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Debug.h"

namespace {

using TavrinGeo::TavrinRegion;

// Collects the warnings logged during its own lifetime. The sink captures this, so the destructor
// has to remove it, or later log lines would be written into a dead object.
struct Warnings {
    Warnings() {
        token = engine::Debug::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Warning) lines.push_back(line.text);
        });
    }
    ~Warnings() { engine::Debug::RemoveSink(token); }
    int token;
    std::vector<std::string> lines;
};

struct AnswerCase {
    const char* name;
    std::string body;
    bool readable;                    // a record comes out (else: no callback at all)
    std::optional<std::string> code;  // the code handed on
    bool warns;
};

// GoogleTest finds this overload by its name and uses it to print the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class TavrinRegionAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(TavrinRegionAnswer, ReadsTheCodeOrFallsBackWithAWarning) {
    const AnswerCase& c = GetParam();
    Warnings warnings;
    std::optional<TavrinRegion::Data> data = TavrinRegion::ReadAnswer(c.body);
    ASSERT_EQ(data.has_value(), c.readable);
    // The expected code is compared only when a record came out, so in the unreadable rows it is
    // just a filler.
    if (data) {
        EXPECT_EQ(data->geoplugin_countryCode, c.code);
    }
    EXPECT_EQ(!warnings.lines.empty(), c.warns);
}

// The rows cover three outcomes: a code handed on as written ("cn" stays lower case), a record
// without a code ("../../x" is refused), and no record at all (the number 42). An empty body
// belongs to the second group, unlike truncated JSON. The lambda at the end names each test after
// its row, so row names must be unique and made of characters allowed in test names.
INSTANTIATE_TEST_SUITE_P(
    Answers, TavrinRegionAnswer,
    testing::Values(
        AnswerCase{"UpperCaseKeptAsWritten", R"({"geoplugin_countryCode":"JP"})", true, "JP", false},
        AnswerCase{"OtherMembersIgnored", R"({"geoplugin_request":"1.2.3.4","geoplugin_countryCode":"cn"})",
                   true, "cn", false},
        AnswerCase{"MissingMember", R"({"geoplugin_status":404})", true, std::nullopt, true},
        AnswerCase{"NullMember", R"({"geoplugin_countryCode":null})", true, std::nullopt, true},
        AnswerCase{"KeyCaseMatters", R"({"GEOPLUGIN_COUNTRYCODE":"JP"})", true, std::nullopt, true},
        AnswerCase{"PathLikeCode", R"({"geoplugin_countryCode":"../../x"})", true, std::nullopt, true},
        AnswerCase{"OneLetter", R"({"geoplugin_countryCode":"J"})", true, std::nullopt, true},
        AnswerCase{"EmptyCode", R"({"geoplugin_countryCode":""})", true, std::nullopt, true},
        AnswerCase{"NonAsciiCode", R"({"geoplugin_countryCode":"日本"})", true, std::nullopt, true},
        AnswerCase{"NumberCode", R"({"geoplugin_countryCode":42})", false, std::nullopt, true},
        AnswerCase{"NotJson", "<html>503 Service Unavailable</html>", false, std::nullopt, true},
        AnswerCase{"EmptyBody", "", true, std::nullopt, true},
        AnswerCase{"Truncated", R"({"geoplugin_countryCode":"J)", false, std::nullopt, true},
        AnswerCase{"TopLevelArray", R"([{"geoplugin_countryCode":"JP"}])", false, std::nullopt, true},
        AnswerCase{"BadUtf8", "{\"geoplugin_countryCode\":\"\xff\xfe\"}", false, std::nullopt, true}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace

// The request flow against a real loopback geo-IP service.
#include <atomic>
#include <chrono>
#include <thread>

#include "core/Region/TavrinRegionHost.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/tasks/MainThread.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace {

using TavrinGeo::TavrinRegionHost;

// Gives each test its own loopback service and points the static address at it. Reachability and
// the address are shared by the whole process, so both are put back in TearDown and cannot carry
// over into the next test.
class TavrinRegionRequests : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Reset();
        // The route is registered without the "?" of the address, since the server matches on the
        // path alone. The handler runs on the server's threads, hence the atomic counter and the
        // lock around bodies.
        server.server().Post("/json.gp", [this](const httplib::Request& req, httplib::Response& res) {
            requests++;
            std::lock_guard lock(bodiesMutex);  // two requests may be answered at once
            bodies.push_back(req.body);
            // The status and the answer are read without the lock, so a test may change them only
            // while no request is running.
            res.status = status;
            res.set_content(answer, "application/json");
        });
        server.Start();
        TavrinRegion::SetUrl(server.Url("/json.gp?"));
    }
    void TearDown() override {
        // Comes before the rest of the teardown, so the client is stopped while the server and the
        // engine fixture still exist.
        engine::HttpClient::Shutdown();
        TavrinRegion::ResetUrl();
        engine::Reachability::Reset();
        EngineTest::TearDown();
    }
    void Settle() { SettleHttp(); }

    std::atomic<int> requests{0};
    std::mutex bodiesMutex;
    std::vector<std::string> bodies;
    int status = 200;
    std::string answer = R"({"geoplugin_countryCode":"JP"})";
    // Last, so it stops (and no handler runs) before the members its handler writes go.
    engine::testing::LoopbackHttpServer server;
};

TEST_F(TavrinRegionRequests, PostsAnEmptyBodyAndCallsBackOnTheMainThread) {
    std::vector<std::optional<std::string>> got;
    std::thread::id callbackThread;
    // The lambda captures locals by reference and stays in the static slot after the test returns,
    // so a test has to settle its requests before its locals go.
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>& code) {
        got.push_back(code);
        callbackThread = std::this_thread::get_id();
    });
    EXPECT_TRUE(got.empty());  // never synchronous
    Settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "JP");
    // Settle runs on the test's thread, so equal ids mean the callback was delivered there and not
    // on a network worker.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_EQ(requests.load(), 1);
    EXPECT_EQ(bodies[0], "");
}

TEST_F(TavrinRegionRequests, EveryPendingRequestDeliversToTheNewestCallback) {
    int first = 0, second = 0;
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>&) { first++; });
    // Replaces the slot before either answer has been delivered. Both answers then find the second
    // callback, so first stays 0 and second reaches 2.
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>&) { second++; });
    Settle();
    EXPECT_EQ(requests.load(), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(TavrinRegionRequests, FailuresNeverCallBack) {
    struct Case {
        const char* name;
        int status;
        std::string answer;
    };
    // The 500 row carries a perfectly good body, which shows that the status is judged before the
    // body is looked at. The last row passes the status check and fails only in ReadAnswer.
    const Case cases[] = {
        {"server error", 500, R"({"geoplugin_countryCode":"JP"})"},
        {"not found", 404, ""},
        {"not json", 200, "<html>busy</html>"},
    };
    for (const Case& c : cases) {
        status = c.status;
        answer = c.answer;
        int calls = 0;
        // Without this, the warning from an earlier case would satisfy the log check of a later
        // one.
        logs().Clear();
        TavrinRegion::TryDetectRegion([&](const std::optional<std::string>&) { calls++; });
        Settle();
        EXPECT_EQ(calls, 0) << c.name;
        EXPECT_TRUE(logs().Contains("TavrinRegion")) << c.name;
    }
}

TEST_F(TavrinRegionRequests, AnAnswerWithoutACodeCallsBackWithoutOne) {
    // The 206 is a member of the JSON and not the HTTP status, which stays at 200, so the body is
    // read and only the code is missing.
    answer = R"({"geoplugin_status":206})";
    std::vector<std::optional<std::string>> got;
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>& code) { got.push_back(code); });
    Settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], std::nullopt);
}

TEST_F(TavrinRegionRequests, AFailingReceiverIsLoggedAndTheFrameGoesOn) {
    TavrinRegion::TryDetectRegion(
        [](const std::optional<std::string>&) { throw std::runtime_error("settings refused the code"); });
    Settle();
    EXPECT_TRUE(
        logs().Contains("TavrinRegion: handling the detected region failed (settings refused the code)"));
    // A second lookup on the same host shows that the exception left the request path working.
    std::optional<std::string> got;
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>& code) { got = code; });
    Settle();
    EXPECT_EQ(got, "JP");
}

TEST_F(TavrinRegionRequests, OfflineMakesNoRequestButKeepsTheCallback) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    int calls = 0;
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>&) { calls++; });
    Settle();
    EXPECT_EQ(requests.load(), 0);
    // The host exists although nothing was sent, because TryDetectRegion makes it before it looks
    // at reachability.
    EXPECT_TRUE(TavrinRegionHost::Exists());
    EXPECT_EQ(calls, 0);
}

TEST_F(TavrinRegionRequests, AnUnloadedHostDropsItsPendingRequest) {
    // Gives the test a scene of its own to hold the host, so that the next load can unload it
    // while the request is pending.
    LoadScene([](engine::Scene) {});
    int calls = 0;
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>&) { calls++; });
    ASSERT_TRUE(TavrinRegionHost::Exists());
    LoadScene([](engine::Scene) {});  // the loader scene and its host go
    StepFrame();
    EXPECT_FALSE(TavrinRegionHost::Exists());
    // Lets the request finish, so that a count of 0 means its answer was dropped and not merely
    // late.
    Settle();
    EXPECT_EQ(calls, 0);
    // The next call makes a new host and is answered.
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>&) { calls++; });
    Settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(TavrinRegionRequests, AnUnreachableServiceNeverBlocksTheCaller) {
    // A port nobody listens on: the request fails on its worker, the caller goes on at once.
    engine::testing::LoopbackHttpServer closed;
    closed.Start();
    // Starting a server and stopping it again yields a port that was free a moment ago, without a
    // fixed number that might be in use.
    const std::string url = closed.Url("/json.gp?");
    closed.Stop();
    TavrinRegion::SetUrl(url);
    int calls = 0;
    auto before = std::chrono::steady_clock::now();
    TavrinRegion::TryDetectRegion([&](const std::optional<std::string>&) { calls++; });
    // Times only the call itself; the failure of the request is waited for in Settle below.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    Settle();
    EXPECT_EQ(calls, 0);
}

}  // namespace
