/*
 * Runs the server-information lookup against a local HTTPS server and checks its result, its
 * single callback and the order of the URLs asked. Serve starts the server with one scripted
 * Answer per path and points the HttpApi hosts at it; Run then steps frames until a callback has
 * counted itself in an Outcome. The handlers note each path in a list that Asked copies under a
 * lock, since they run on the server's threads. The remaining tests call the checks on addresses
 * and times directly, and try the overseas decision channel by channel.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "platform/sdk/AppConfigAsset.h"
#include "platform/sdk/BaseSdk.h"
#include "platform/sdk/DemoSdk.h"
#include "platform/sdk/HttpApi.h"
#include "platform/sdk/RavloSdk.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

namespace {

using namespace Ravlo;
using engine::testing::LoopbackHttpServer;

// How one endpoint of the fake publisher answers.
struct Answer {
    // Selects the branch of the handler in Serve. Body sends status, body and date as given;
    // CloseMidReply breaks off inside the body; Silent answers after the client's time-out;
    // Missing gets no handler, so the server itself answers that the path is not found.
    enum Kind { Body, CloseMidReply, Silent, Missing } kind = Body;
    int status = 200;
    std::string body;
    std::string date;  // a Date header when not empty
};

Answer Ok(std::string body) { return {Answer::Body, 200, std::move(body), {}}; }
Answer Status(int status, std::string body = "err") { return {Answer::Body, status, std::move(body), {}}; }
// The status in this and the next helper just fills the aggregate: the handler leaves for these
// two kinds before it reads the field.
Answer Closed() { return {Answer::CloseMidReply, 200, {}, {}}; }
Answer Silent() { return {Answer::Silent, 200, {}, {}}; }

const std::string kMiniGood =
    R"({"succeed":true,"code":0,"codeMsg":"ok","data":{"clientIp":"203.0.113.7","serverTimeMillis":1767000000123,"serverTimeSeconds":1767000000}})";
const std::string kAppGood =
    R"({"code":0,"msg":"ok","detail":"","data":{"clientIp":"198.51.100.4","serverTimeMillis":1767000100000,"serverTimeSeconds":1767000100}})";

// Counters instead of flags, so that a callback run twice, or both callbacks run, shows up as a
// sum other than 1.
struct Outcome {
    int successes = 0;
    int failures = 0;
    HttpApi::ServerInfo info;
    std::string reason;
};

class ServerInfoTest : public engine::testing::EngineTest {
protected:
    // The base comes first because the CA file is written into its data folder. With that file the
    // client accepts the local server's certificate. The time-out of one second keeps the silent
    // case short.
    void SetUp() override {
        EngineTest::SetUp();
        engine::HttpClient::SetExtraCaFile(certs_.WriteCaFile(dataFolder().path().string()));
        HttpApi::TimeOutSeconds = 1;
    }
    void TearDown() override {
        // The servers go first, while everything their handlers use still exists. Left to the
        // destructor, good_ would outlive answers_, mutex_ and asked_, which are declared after it
        // and so destroyed before it.
        good_.reset();
        stranger_.reset();
        engine::HttpClient::Shutdown();
        engine::HttpClient::SetExtraCaFile("");
        EngineTest::TearDown();
    }

    // Serves `answers` under their paths on the trusted server and points the lookup at it.
    void Serve(std::map<std::string, Answer> answers) {
        good_.reset();  // the previous server (and its handlers) first
        good_ = std::make_unique<LoopbackHttpServer>(certs_.serverCert(), certs_.serverKey());
        {
            // A new server starts with an empty list, so Asked reports the requests made since the
            // latest Serve.
            std::lock_guard lock(mutex_);
            asked_.clear();
        }
        // Replaced while no server of this fixture is serving these answers, which is why the
        // handlers can read the map without taking the lock.
        answers_ = std::move(answers);
        for (const auto& [path, a] : answers_) {
            if (a.kind == Answer::Missing) continue;
            // `path` is captured by copy, as the handler outlives this loop. The answer is looked
            // up again in answers_ at each request.
            good_->server().Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
                Record(path);
                const Answer& a = answers_.at(path);
                if (a.kind == Answer::Silent) {
                    // 1.6 seconds against a client time-out of 1 second: the lookup has moved on
                    // before "late" is sent.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
                    res.set_content("late", "text/plain");
                    return;
                }
                if (a.kind == Answer::CloseMidReply) {
                    // Announces 200 bytes, writes 16 and returns false, which makes the server
                    // drop the connection. The client therefore sees a broken transfer and not a
                    // short but complete body.
                    res.set_content_provider(200, "application/json",
                                             [](size_t, size_t, httplib::DataSink& sink) {
                                                 sink.write("{\"succeed\":true,", 16);
                                                 return false;
                                             });
                    return;
                }
                res.status = a.status;
                if (!a.date.empty()) res.set_header("Date", a.date);
                res.set_content(a.body, "application/json");
            });
        }
        good_->Start();
        // One origin serves all three endpoints, so ReadReply tells them apart by path alone. The
        // port is part of the origin, hence the assignment after Start.
        HttpApi::MiniGameHost = HttpApi::AppHost = HttpApi::OldHost = good_->Url("");
    }
    void Record(const std::string& path) {
        std::lock_guard lock(mutex_);
        asked_.push_back(path);
    }
    std::vector<std::string> Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

    // Runs frames until the lookup answered, then a while longer to catch a second answer.
    template <class Start>
    Outcome Run(Start start) {
        // The callbacks made by `start` keep a reference to this local, so it has to live until
        // the lookup has finished with them.
        Outcome o;
        start(o);
        // Three URLs that each run into the one-second time-out take about 3 seconds, well inside
        // these 15. If the limit is reached both counters are still 0, and the checks of the
        // caller fail instead of the test hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (o.successes + o.failures == 0 && std::chrono::steady_clock::now() < until) {
            StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SettleHttp();
        return o;
    }
    // A whole GetServerInfo call whose callbacks count themselves and keep what they were given.
    Outcome Lookup() {
        return Run([](Outcome& o) {
            HttpApi::GetServerInfo(
                [&o](const HttpApi::ServerInfo& i) {
                    ++o.successes;
                    o.info = i;
                },
                [&o](const std::string& e) {
                    ++o.failures;
                    o.reason = e;
                });
        });
    }

    engine::testing::TestCertificates certs_;
    std::unique_ptr<LoopbackHttpServer> good_;
    std::unique_ptr<LoopbackHttpServer> stranger_;
    std::map<std::string, Answer> answers_;
    // Guards asked_, which the server's threads fill while the test's thread reads it.
    std::mutex mutex_;
    std::vector<std::string> asked_;
};

// Spelled out here and not taken from HttpApi's constants, so that a changed path there leaves its
// handler unasked and the tests notice.
constexpr const char* kMini = "/api/game_content/server_info";
constexpr const char* kApp = "/inner/user/server_info";
constexpr const char* kOld = "/info";

// Each row scripts the three endpoints and names the paths that should be asked, in order, with
// the result. In most rows the first endpoint gives some unusable answer and the next one must
// take over.
TEST_F(ServerInfoTest, EveryReplyEndsTheLookupOnceAndUnusableOnesFallBackInOrder) {
    struct Case {
        const char* name;
        Answer mini, app, old;
        std::vector<std::string> asked;
        std::string ip;   // on success
        int64_t seconds;  // on success
        std::string reason;  // on failure
    };
    // Reports success but has no data, so it gets past the code check and is refused for the
    // absent data.
    const std::string noData = R"({"succeed":true,"code":0,"codeMsg":"ok"})";
    // Refused replies often carry data that would pass on its own, so the row proves the one rule
    // it names: code 5001 comes with a valid address and time, and status 500 with the complete
    // good body. "x|1" stands behind the early rows as an answer that could not succeed, x being
    // no IP address. The row with "|1767000300" shows that an empty address is accepted, and
    // 1767000200.75 that the fraction is cut from the seconds.
    const Case cases[] = {
        {"good mini-game reply", Ok(kMiniGood), Ok(kAppGood), Ok("x|1"), {kMini}, "203.0.113.7", 1767000000, ""},
        {"empty body", Ok(""), Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"reply says it failed", Ok(R"({"succeed":false,"code":5001,"codeMsg":"busy","data":{"clientIp":"1.2.3.4","serverTimeSeconds":5,"serverTimeMillis":5000}})"),
         Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"malformed JSON", Ok("{\"succeed\":tru"), Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"truncated body", Ok(kMiniGood.substr(0, 60)), Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"status 404", Status(404), Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"status 500", Status(500, kMiniGood), Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"closed mid-reply", Closed(), Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"time-out", Silent(), Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"address that is no IP address", Ok(R"({"succeed":true,"code":0,"data":{"clientIp":"<b>x</b>","serverTimeSeconds":1767000000,"serverTimeMillis":1767000000000}})"),
         Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"time out of range", Ok(R"({"succeed":true,"code":0,"data":{"clientIp":"","serverTimeSeconds":-5,"serverTimeMillis":0}})"),
         Ok(kAppGood), Ok("x|1"), {kMini, kApp}, "198.51.100.4", 1767000100, ""},
        {"both JSON replies without data, older endpoint answers", Ok(noData), Ok(R"({"code":0,"msg":"ok"})"),
         Ok("192.0.2.9|1767000200.75"), {kMini, kApp, kOld}, "192.0.2.9", 1767000200, ""},
        {"application reply with a failure code", Ok(""), Ok(R"({"code":401,"msg":"denied","data":{"clientIp":"1.1.1.1","serverTimeSeconds":9,"serverTimeMillis":9000}})"),
         Ok("|1767000300"), {kMini, kApp, kOld}, "", 1767000300, ""},
        {"all fail: only the last reason is reported", Status(500), Status(503), Ok("no bar here"),
         {kMini, kApp, kOld}, "", 0, "OLD_SERVER_TIME_URL reply without |"},
        {"older endpoint's time is no number", Ok(""), Ok(""), Ok("192.0.2.9|soon"), {kMini, kApp, kOld}, "", 0,
         "OLD_SERVER_TIME_URL reply time is not a number of seconds"},
        {"older endpoint's body empty", Ok(""), Ok(""), Ok(""), {kMini, kApp, kOld}, "", 0, "?old 域名出错了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpApi::hasCacheIp = false;
        Serve({{kMini, c.mini}, {kApp, c.app}, {kOld, c.old}});
        const Outcome o = Lookup();
        // Checked before the kind of outcome, so that neither a missing nor a second callback goes
        // unnoticed.
        EXPECT_EQ(o.successes + o.failures, 1);
        EXPECT_EQ(Asked(), c.asked);
        if (c.reason.empty()) {
            ASSERT_EQ(o.successes, 1) << o.reason;
            EXPECT_EQ(o.info.clientIp, c.ip);
            EXPECT_EQ(o.info.serverTimeSeconds, c.seconds);
        } else {
            ASSERT_EQ(o.failures, 1);
            // The server's port is known at run time, so the table writes "?old" for the URL. The
            // 4 characters are cut off and the present URL is put in their place.
            const std::string expected =
                c.reason.rfind("?old", 0) == 0 ? HttpApi::OLD_SERVER_TIME_URL() + c.reason.substr(4) : c.reason;
            EXPECT_EQ(o.reason, expected);
        }
    }
}

TEST_F(ServerInfoTest, AnUntrustedCertificateIsRefusedAndTheNextUrlAsked) {
    stranger_ = std::make_unique<LoopbackHttpServer>(certs_.strangerCert(), certs_.strangerKey());
    stranger_->server().Get(kMini, [this](const httplib::Request&, httplib::Response& res) {
        Record("stranger");
        res.set_content(kMiniGood, "application/json");
    });
    stranger_->Start();
    Serve({{kApp, Ok(kAppGood)}});
    // Must follow Serve, which points all three hosts at the trusted server.
    HttpApi::MiniGameHost = stranger_->Url("");
    const Outcome o = Lookup();
    ASSERT_EQ(o.successes, 1);
    EXPECT_EQ(o.failures, 0);
    EXPECT_EQ(o.info.clientIp, "198.51.100.4");
    EXPECT_EQ(Asked(), std::vector<std::string>{kApp});  // the stranger never saw a request
}

// The first reply lacks data and the second has status 502, so both calls depend on the third
// endpoint. GetNTP hands over just the time, yet its lookup also fills the address cache.
TEST_F(ServerInfoTest, GetNtpAndGetIpWalkEveryFallBackStepAndTheAddressIsCachedAfterwards) {
    Serve({{kMini, Ok(R"({"succeed":true,"code":0})")}, {kApp, Status(502)}, {kOld, Ok("192.0.2.44|1767000500")}});
    const Outcome ntp = Run([](Outcome& o) {
        HttpApi::GetNTP(
            [&o](int64_t s) {
                ++o.successes;
                o.info.serverTimeSeconds = s;
            },
            [&o](const std::string& e) {
                ++o.failures;
                o.reason = e;
            });
    });
    EXPECT_EQ(ntp.successes, 1);
    EXPECT_EQ(ntp.failures, 0);
    EXPECT_EQ(ntp.info.serverTimeSeconds, 1767000500);
    EXPECT_EQ(Asked(), (std::vector<std::string>{kMini, kApp, kOld}));
    EXPECT_TRUE(HttpApi::hasCacheIp);

    // The address now comes from the cache, at once and without traffic; the time never does.
    std::string address;
    // A cached answer arrives inside the call, so no frames are run before the check.
    HttpApi::GetIp([&](const std::string& a) { address = a; }, nullptr);
    EXPECT_EQ(address, "192.0.2.44");
    EXPECT_EQ(Asked().size(), 3u);
    Run([](Outcome& o) { HttpApi::GetNTP([&o](int64_t) { ++o.successes; }, [&o](const std::string&) { ++o.failures; }); });
    // Three requests from the first lookup and three from the second: a filled address cache does
    // not shorten a request for the time.
    EXPECT_EQ(Asked().size(), 6u);
}

TEST_F(ServerInfoTest, GetIpWithoutCacheAsksAndTheDefaultAdapterStandsInForAnEmptyAddress) {
    Serve({{kMini, Ok(R"({"succeed":true,"code":0,"data":{"clientIp":"","serverTimeSeconds":1767000000,"serverTimeMillis":1767000000000}})")}});
    RavloSdk* sdk = RavloSdk::Instance();
    const Outcome o = Run([sdk](Outcome& out) {
        sdk->Sdk()->GetIp(
            [&out](const std::string& a) {
                ++out.successes;
                out.info.clientIp = a;
            },
            [&out](const std::string&) { ++out.failures; });
    });
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(o.info.clientIp, "127.0.0.1");
    EXPECT_FALSE(HttpApi::hasCacheIp);
    EXPECT_EQ(Asked(), std::vector<std::string>{kMini});
}

TEST_F(ServerInfoTest, OverseasTimeIsTheDateHeaderAsUnixTimeWhateverTheLocalZone) {
    // A zone with daylight saving, and a Date just after its spring change: a local-time
    // difference would be an hour off.
    const char* old = std::getenv("TZ");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    // One hour ahead of UTC, with summer time from the last Sunday in March at 02:00 local time,
    // which is 01:00 UTC. The Date used below, 01:30 GMT on 29 March 2026, lies half an hour after
    // that change.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    AppConfigAsset::SetChannelForTests(AppChannel::Google);
    // The first site sends no Date and the second an error status. The third has a Date but status
    // 204 and no body, which is enough because overseas replies are read by their header. The
    // fourth must not be asked.
    std::map<std::string, Answer> sites = {{"/a/", Ok("<html>")},
                                           {"/b/", Status(500)},
                                           {"/c/", Answer{Answer::Body, 204, "", "Sun, 29 Mar 2026 01:30:00 GMT"}},
                                           {"/d/", Ok("")}};
    sites["/a/"].date = "";
    Serve(sites);
    // The server adds no Date of its own: the first site is passed over for lacking one.
    HttpApi::SeaTimeSites = {good_->Url("/a/"), good_->Url("/b/"), good_->Url("/c/"), good_->Url("/d/")};
    const Outcome o = Lookup();
    // The zone is put back before the first assertion, since a failing ASSERT leaves the test at
    // once and would hand the changed zone to later tests.
    if (previous) setenv("TZ", previous->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    ASSERT_EQ(o.successes, 1) << o.reason;
    EXPECT_EQ(o.failures, 0);
    // 2026-03-29 00:00 UTC is 1774742400; the 5400 seconds of 01:30 make it 1774747800. A
    // summer-time error would shift this by 3600.
    EXPECT_EQ(o.info.serverTimeSeconds, 1774747800);
    EXPECT_EQ(o.info.serverTimeMillis, 1774747800000);
    EXPECT_EQ(o.info.clientIp, "");
    EXPECT_FALSE(HttpApi::hasCacheIp);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"/a/", "/b/", "/c/"}));

    // An overseas build answers the address at once, empty (the adapter: "127.0.0.1").
    std::string address = "unset";
    // The start value "unset" tells an empty answer from a callback that did not run.
    HttpApi::GetIp([&](const std::string& a) { address = a; }, nullptr);
    EXPECT_EQ(address, "");
}

// Two failures with different reasons: the first site has no Date, the second one that cannot be
// parsed. The reason of the second is reported; with the first site alone, its own reason comes
// through.
TEST_F(ServerInfoTest, OverseasDatesThatAreMissingOrUnreadableFailWithTheLastReason) {
    AppConfigAsset::SetChannelForTests(AppChannel::IOSOverseas);
    std::map<std::string, Answer> sites = {{"/a/", Ok("x")}, {"/b/", Answer{Answer::Body, 200, "x", "yesterday"}}};
    Serve(sites);
    HttpApi::SeaTimeSites = {good_->Url("/a/"), good_->Url("/b/")};
    const Outcome o = Lookup();
    EXPECT_EQ(o.successes, 0);
    ASSERT_EQ(o.failures, 1);
    EXPECT_EQ(o.reason, "header Date unreadable: yesterday");
    HttpApi::SeaTimeSites = {good_->Url("/a/")};
    EXPECT_EQ(Lookup().reason, "header no  key:Date");
}

// The three endpoints would all give usable answers, so the failure can come from the network
// state alone. Each step fails in turn, and the walk still ends in a single call of `fail`.
TEST_F(ServerInfoTest, WithoutANetworkNothingIsSentAndTheLookupFailsOnce) {
    Serve({{kMini, Ok(kMiniGood)}, {kApp, Ok(kAppGood)}, {kOld, Ok("1.2.3.4|5")}});
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    const Outcome o = Lookup();
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.reason, "Cannot resolve destination host");
    EXPECT_TRUE(Asked().empty());
}

// A plain TEST without the fixture: these functions work on their arguments and need neither a
// server nor frames.
TEST(ServerInfoChecks, AddressesAndTimesAreCheckedBeforeUse) {
    EXPECT_TRUE(HttpApi::IsAddress(""));
    EXPECT_TRUE(HttpApi::IsAddress("203.0.113.7"));
    EXPECT_TRUE(HttpApi::IsAddress("2001:db8::1"));
    // A trailing blank is enough to refuse an address; nothing is trimmed.
    EXPECT_FALSE(HttpApi::IsAddress("203.0.113.7 "));
    EXPECT_FALSE(HttpApi::IsAddress("localhost"));
    // 64 characters exceed the limit of 45, so this is refused by length before any parsing.
    EXPECT_FALSE(HttpApi::IsAddress(std::string(64, '1')));
    EXPECT_TRUE(HttpApi::IsServerTime(1767000000, 1767000000000));
    EXPECT_FALSE(HttpApi::IsServerTime(0, 0));
    // One second past the last allowed one, 253402300799.
    EXPECT_FALSE(HttpApi::IsServerTime(253402300800LL, 0));
    EXPECT_FALSE(HttpApi::IsServerTime(5, -1));
    // The older endpoint's seconds may carry a fraction; the milliseconds keep it.
    const auto old = HttpApi::ReadOldReply("192.0.2.1|1767000000.5");
    ASSERT_TRUE(old.info);
    EXPECT_EQ(old.info->serverTimeMillis, 1767000000500);
    // Each line meets a different guard: 1e300 is a finite number but above the last second, "nan"
    // parses yet is not finite, and " 5" has a blank that strtod would have skipped.
    EXPECT_FALSE(HttpApi::ReadOldReply("192.0.2.1|1e300").info);
    EXPECT_FALSE(HttpApi::ReadOldReply("192.0.2.1|nan").info);
    EXPECT_FALSE(HttpApi::ReadOldReply("192.0.2.1| 5").info);
}

}  // namespace


namespace {

// Adds nothing to the base; it gives these tests their own name and access to the captured log.
class SeaAppTest : public engine::testing::EngineTest {};

TEST_F(SeaAppTest, OverseasBuildsAreKnownByChannelAndForKovByTheAdaptersStore) {
    using Ravlo::AppChannel;
    // Six channels are overseas and four are not, which the log counts below rely on. Kov and
    // Android_Light are false here because the adapter bound for them does not report the overseas
    // store.
    const std::pair<AppChannel, bool> cases[] = {
        {AppChannel::Google, true},        {AppChannel::IOSOverseas, true}, {AppChannel::LodGoogle, true},
        {AppChannel::IOS_Pemb_Sea, true},  {AppChannel::Google_Log_SDK, true}, {AppChannel::EasySdk, true},
        {AppChannel::Kov, false},          {AppChannel::Android_Light, false}, {AppChannel::WeChat, false},
        {AppChannel::IOS_Pemb_China, false},
    };
    // Set before the loop, because the counts afterwards are taken from the lines that IsSeaApp
    // logs.
    Ravlo::RavloSdk::LOG_MODE = true;
    for (const auto& [channel, sea] : cases) {
        SCOPED_TRACE(Ravlo::ToString(channel));
        Ravlo::AppConfigAsset::SetChannelForTests(channel);
        EXPECT_EQ(Ravlo::CommonTool::IsSeaApp(), sea);
    }
    // One line per call: 6 and 4 add up to the ten channels of the table.
    EXPECT_EQ(logs().Count("[RAVLO_ENGINE] [CommonTool] IsSeaApp flag = True"), 6);
    EXPECT_EQ(logs().Count("[RAVLO_ENGINE] [CommonTool] IsSeaApp flag = False"), 4);

    // Differs from DemoSdk in its store alone, so the changed answer for Kov can come from nothing
    // else.
    struct SeaStore : Ravlo::DemoSdk {
        Ravlo::ChannelName GetChannelName() override { return Ravlo::ChannelName::HuaWei_Sea; }
    };
    // The loop has already used an instance for Kov. It is dropped before the new adapter is
    // registered, so that the next Instance() call binds SeaStore.
    Ravlo::RavloSdk::SetInstanceNull();
    Ravlo::RavloSdk::RegisterSdk(AppChannel::Kov, [] { return std::make_unique<SeaStore>(); });
    Ravlo::AppConfigAsset::SetChannelForTests(AppChannel::Kov);
    EXPECT_TRUE(Ravlo::CommonTool::IsSeaApp());
    // The adapter's own IsSeaApp must agree with CommonTool; its log line is told apart by the
    // [BaseSdk] tag.
    EXPECT_TRUE(Ravlo::RavloSdk::Instance()->Sdk()->IsSeaApp());
    EXPECT_TRUE(logs().Contains("[RAVLO_ENGINE] [BaseSdk] IsSeaApp flag = True"));
}

}  // namespace
