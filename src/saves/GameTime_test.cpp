/*
 * Tests the clock's text helpers directly and the component in a running scene against a local
 * HTTPS server. The fixture counts the static events in plain fields and replaces reachability,
 * host and certificate settings; a test then registers an answer, starts the clock and steps
 * frames until the expected event arrives. Two kinds of time are involved: game time advances by
 * stepped frames, while the server needs real time to answer. The cases cover good answers, lost
 * connections, unusable answers and time-outs.
 */
#include "saves/GameTime.h"

#include <memory>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "saves/Save.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

namespace Tolvern::Saves {
namespace {

using engine::DateTime;
using engine::NetworkReachability;
using engine::Reachability;
using engine::testing::LoopbackHttpServer;

// Day, month, hour, minute and second each have one digit, so the formatted text shows the padding
// of each field.
const char* kAnswer = R"({"year":2024,"month":3,"day":5,"hour":7,"minute":8,"second":9,"zone":"UTC"})";

TEST(GameTimeText, PadsNumbersAndFormatsAnswers) {
    EXPECT_EQ(GameTime::IntToString(0), "00");
    EXPECT_EQ(GameTime::IntToString(9), "09");
    EXPECT_EQ(GameTime::IntToString(10), "10");
    EXPECT_EQ(GameTime::IntToString(100), "100");
    EXPECT_EQ(GameTime::FromJSONToFormat(kAnswer), "05/03/2024 07:08:09");
    // Fields absent from the object count as 0 in the text. Only the conversion to a real date
    // rejects such values, and this helper does not perform it.
    EXPECT_EQ(GameTime::FromJSONToFormat(R"({"year":2024})"), "00/00/2024 00:00:00");
    EXPECT_EQ(GameTime::FromJSONToFormat(""), "");
    EXPECT_EQ(GameTime::FromJSONToFormat("null"), "");
    EXPECT_ANY_THROW(GameTime::FromJSONToFormat("<html>"));
    EXPECT_EQ(GameTime::GetTimeInSeconds(engine::TimeSpan(1, 2, 3, 4)), 86400 + 7200 + 180 + 4);
}

TEST(GameTimeText, DurationsCarryRoundedSecondsAndNeverGoNegative) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {3725, "01:02:05"},
        {59, "00:00:59"},
        {7200, "02:00:00"},
        {0, "00:00:00"},
        {59.7f, "00:01:00"},
        {3599.7f, "01:00:00"},
        {119.6f, "00:02:00"},
        {0.4f, "00:00:00"},
        {-30, "00:00:00"},
        {-0.5f, "00:00:00"},
        {std::nanf(""), "00:00:00"},
        {360000, "100:00:00"},
        {std::numeric_limits<float>::infinity(), "00:00:00"},
    };
    // The cases just below a minute or hour matter most: 3599.7 s rounds to 3600 and must show as
    // 01:00:00, not 00:59:60.
    for (const Case& c : cases) {
        TimeJSONString t = GameTime::ConvertFromSecondsToJSONTime(c.seconds);
        EXPECT_EQ(t.TextTime, c.text) << c.seconds;
        EXPECT_EQ(GameTime::ConvertTimeJSONStringToText(t), c.text);
        EXPECT_LT(t.second, 60);
        EXPECT_LT(t.minute, 60);
    }
    // a damaged huge countdown shows a capped hour count instead of overflowing it
    TimeJSONString huge = GameTime::ConvertFromSecondsToJSONTime(std::numeric_limits<float>::max());
    // The largest float is cut to 1.0e12 s, and 1.0e12 / 3600 is about 277.8 million hours.
    EXPECT_GT(huge.hour, 277000000);
    EXPECT_LT(huge.minute, 60);
}

// A clock in a scene, a loopback HTTPS time service trusted through the CA setting.
class GameTimeTest : public engine::testing::EngineTest {
protected:
    // ResetStatics drops listeners, so it has to run before the counters are attached. The
    // certificate file and reachability are set before a test starts its clock, because the first
    // poll already sends a request.
    void SetUp() override {
        EngineTest::SetUp();
        GameTime::ResetStatics();
        Save::LootboxTime::SaveLootTime.reset();
        enables.clear();
        disables = initialized = ticks = 0;
        GameTime::OnInternetEnable.Add([this](const std::string& t) { enables.push_back(t); });
        GameTime::OnInternetDisable.Add([this] { ++disables; });
        GameTime::OnDataInitialized.Add([this] { ++initialized; });
        GameTime::OnTimerTick.Add([this] { ++ticks; });
        engine::HttpClient::SetExtraCaFile(certs.WriteCaFile(dataFolder().path().string()));
        GameTime::TimeRequestTimeoutSeconds = 10;
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The client is shut down first, so no request outlives the test's settings. The final
    // ResetStatics removes the listeners, which capture this fixture and must not stay in the
    // static events after it is destroyed.
    void TearDown() override {
        engine::HttpClient::Shutdown();
        engine::HttpClient::SetExtraCaFile("");
        Reachability::Reset();
        EngineTest::TearDown();
        GameTime::ResetStatics();
    }

    // Serves `body` with `status` on /time.php.
    void Serve(std::string body, int status = 200) {
        // The handler is called after Serve has returned, so it holds its own copies of body and
        // status.
        server.server().Get("/time.php",
                            [this, body, status](const httplib::Request&, httplib::Response& res) {
                                ++hits;
                                res.status = status;
                                res.set_content(body, "application/json");
                            });
        server.Start();
        // The port is read after Start, once the server is listening.
        GameTime::TimeServiceHost = "127.0.0.1:" + std::to_string(server.port());
    }

    void StartClock() {
        LoadScene([](engine::Scene) { engine::GameObject::Create("Clock")->AddComponent<GameTime>(); });
    }

    // Steps frames until `done` holds, giving the HTTP worker real time to answer.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
        // The limit is measured in real time, since the number of frames says nothing about how
        // long the server takes. False means the time ran out, which is why most callers wrap this
        // in ASSERT_TRUE.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            StepFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Members are initialized in the order of declaration, and the server below takes its
    // certificate and key from certs, so certs must stay in front.
    engine::testing::TestCertificates certs;
    LoopbackHttpServer server{certs.serverCert(), certs.serverKey()};
    // Atomic because the handler raises it on a server thread while the test reads it.
    std::atomic<int> hits{0};
    std::vector<std::string> enables;
    int disables = 0, initialized = 0, ticks = 0;
};

TEST_F(GameTimeTest, AnAnswerSetsTheClockAndStartsTheTick) {
    Serve(kAnswer);
    StartClock();
    StepFrame();
    EXPECT_EQ(initialized, 1);  // nothing saved: the direct raise at start-up
    ASSERT_TRUE(StepUntil([this] { return !enables.empty(); }));
    EXPECT_EQ(enables, std::vector<std::string>{"05/03/2024 07:08:09"});
    EXPECT_EQ(GameTime::LastTime, "05/03/2024 07:08:09");
    EXPECT_TRUE(GameTime::IsEnterWithInternet);
    EXPECT_TRUE(GameTime::IsConnectedToInternet);
    EXPECT_EQ(GameTime::ActualTime, DateTime(2024, 3, 5, 7, 8, 10));  // the first tick runs at once
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(initialized, 2);  // once more through the once-only path
}

// Compares the counted clock with elapsed game time over uneven frames, a long frame and a pause.
TEST_F(GameTimeTest, TicksKeepAOneSecondGridWhateverTheFrameLength) {
    Serve(kAnswer);
    StartClock();
    ASSERT_TRUE(StepUntil([this] { return !enables.empty(); }));
    DateTime start = GameTime::ActualTime;
    double t0 = engine::Time::timeAsDouble();
    // An hour of frames whose length never divides a second: every tick overshoots.
    while (engine::Time::timeAsDouble() - t0 < 3600.0) StepFrame(0.07);
    double elapsed = engine::Time::timeAsDouble() - t0;
    double counted = (GameTime::ActualTime - start).TotalSeconds();
    // With 0.07 s frames a step due at 1.0 runs at 1.05. Counting the next second from there would
    // make each step 1.05 s long and lose about 170 s in the hour, far outside this tolerance.
    EXPECT_NEAR(counted, elapsed, 1.0);
    // A single long frame catches up every second it covers.
    DateTime before = GameTime::ActualTime;
    // One frame spans five due steps, and the loop in TimerTick has to run them all within it.
    StepFrame(5.0);
    EXPECT_NEAR((GameTime::ActualTime - before).TotalSeconds(), 5.0, 1.0);
    // Suspended at time scale 0, resumed on the same grid afterwards.
    before = GameTime::ActualTime;
    SetTimeScale(0);
    // Game time stands still at scale 0, so no step comes due however many frames pass. The 120
    // frames after it add about 2 s, without making up for the pause.
    StepFrames(300);
    EXPECT_EQ(GameTime::ActualTime, before);
    SetTimeScale(1);
    StepFrames(120);
    EXPECT_NEAR((GameTime::ActualTime - before).TotalSeconds(), 2.0, 1.0);
}

TEST_F(GameTimeTest, ConnectivityChangesDriveRequestsAndEvents) {
    Serve(kAnswer);
    StartClock();
    ASSERT_TRUE(StepUntil([this] { return !enables.empty(); }));
    // mobile data to wireless without a gap: no request
    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    // Thirty frames are about half a second, long enough for the 0.2 s poll to notice the change.
    StepFrames(30);
    EXPECT_EQ(hits, 1);
    Reachability::Set(NetworkReachability::NotReachable);
    StepFrames(30);
    EXPECT_EQ(disables, 1);
    EXPECT_FALSE(GameTime::IsConnectedToInternet);
    EXPECT_FALSE(GameTime::IsEnterWithInternet);
    int ticksOffline = ticks;
    StepFrames(120);
    EXPECT_GE(ticks, ticksOffline + 1);  // the tick runs whatever the connectivity
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Coming back online sends a second request, whose answer raises the enable event again.
    ASSERT_TRUE(StepUntil([this] { return enables.size() == 2; }));
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(initialized, 2);  // the once-only path fired once
    // one tick per second, not two, after the second answer
    int before = ticks;
    // 600 frames are about ten seconds. A second chain of ticks started by the second answer would
    // give about 20.
    StepFrames(600);
    EXPECT_NEAR(ticks - before, 10, 1);
}

TEST_F(GameTimeTest, AnAnswerToARequestFromBeforeALossIsIgnored) {
    // Holds the answer back in the handler, so that connectivity can be lost while the request is
    // still under way.
    std::atomic<bool> release{false};
    server.server().Get("/time.php", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.set_content(kAnswer, "application/json");
    });
    server.Start();
    GameTime::TimeServiceHost = "127.0.0.1:" + std::to_string(server.port());
    StartClock();
    ASSERT_TRUE(StepUntil([this] { return hits == 1; }));
    Reachability::Set(NetworkReachability::NotReachable);
    // These frames let the poll see the loss and raise the request generation, which must happen
    // before the answer is released.
    StepFrames(30);
    release = true;
    // Waits for the request to finish, and the few frames after it leave room for a late callback.
    // Without them the checks below could pass merely because the answer had not arrived yet.
    StepUntil([] { return engine::HttpClient::InFlight() == 0; });
    StepFrames(5);
    EXPECT_TRUE(enables.empty());
    EXPECT_FALSE(GameTime::IsEnterWithInternet);
    EXPECT_EQ(GameTime::ActualTime, DateTime::MinValue());
}

// The service misbehaves: the clock stays without server time, the frames go on, and the
// waiting timers are released once.
TEST_F(GameTimeTest, AMisbehavingServiceLeavesTheClockWithoutServerTime) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        // A body that cannot be turned into a time is logged from the catch block. A failed status
        // returns before that and logs nothing, even for the 404 case, whose body is a valid
        // answer.
        bool logsError;
    } cases[] = {
        {"garbage", "<html>busy</html>", 200, true},
        {"impossible date", R"({"year":2024,"month":13,"day":40})", 200, true},
        {"wrong types", R"({"year":"soon"})", 200, true},
        {"array", "[1,2,3]", 200, true},
        {"empty body", "", 200, true},
        {"no object", "null", 200, true},
        {"server error", "{}", 500, false},
        {"not found", kAnswer, 404, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's own cycle between cases, so events, statics and counters start
        // afresh. SetUp does not touch hits, which is therefore cleared by hand.
        TearDown();
        SetUp();
        logs().Clear();
        hits = 0;
        // Each case has its own server, because the handler for the path is tied to that case's
        // body and status.
        LoopbackHttpServer local{certs.serverCert(), certs.serverKey()};
        local.server().Get("/time.php", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        local.Start();
        GameTime::TimeServiceHost = "127.0.0.1:" + std::to_string(local.port());
        StartClock();
        // The first raise comes directly from start-up, as nothing is saved; the second shows that
        // the failed request released the waiting listeners.
        ASSERT_TRUE(StepUntil([this] { return initialized == 2; }));
        StepFrames(120);
        // About ten polls fit into these 120 frames, yet the failed request is not repeated: a new
        // one needs a loss and return of connectivity.
        EXPECT_EQ(hits, 1);
        EXPECT_TRUE(enables.empty());
        // This flag follows reachability alone, while IsEnterWithInternet also needs a usable
        // answer.
        EXPECT_TRUE(GameTime::IsConnectedToInternet);
        EXPECT_FALSE(GameTime::IsEnterWithInternet);
        EXPECT_EQ(GameTime::ActualTime, DateTime::MinValue());
        EXPECT_EQ(GameTime::LastTime, "");
        // The tick starts with the first usable answer, so it has not run here.
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(logs().Count("Connection Error: "), c.logsError ? 1 : 0);
        engine::HttpClient::Shutdown();
    }
}

TEST_F(GameTimeTest, UntrustedOrSilentServicesCountAsFailedRequests) {
    // a certificate nobody we trust signed
    LoopbackHttpServer stranger{certs.strangerCert(), certs.strangerKey()};
    // The answer itself is valid, so the certificate is what makes this request fail.
    stranger.server().Get("/time.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kAnswer, "application/json");
    });
    stranger.Start();
    GameTime::TimeServiceHost = "127.0.0.1:" + std::to_string(stranger.port());
    StartClock();
    ASSERT_TRUE(StepUntil([this] { return initialized == 2; }));
    EXPECT_TRUE(enables.empty());
    EXPECT_EQ(GameTime::ActualTime, DateTime::MinValue());

    // a service that does not answer within the time-out
    TearDown();
    SetUp();
    GameTime::TimeRequestTimeoutSeconds = 1;
    // Shared with the handler: the server thread may still be in it after this body has ended.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    server.server().Get("/time.php", [stop](const httplib::Request&, httplib::Response& res) {
        // Waits at least 1.5 s unless told to stop, which is longer than the 1 s time-out set
        // above. The stop flag lets the handler leave early once the test has seen the failure.
        for (int i = 0; i < 1500 && !*stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.set_content(kAnswer, "application/json");
    });
    server.Start();
    GameTime::TimeServiceHost = "127.0.0.1:" + std::to_string(server.port());
    StartClock();
    ASSERT_TRUE(StepUntil([this] { return initialized == 2; }, 5));
    *stop = true;
    EXPECT_TRUE(enables.empty());
    // A time-out does not count as a loss of connectivity: the device stays online but without
    // server time.
    EXPECT_TRUE(GameTime::IsConnectedToInternet);
    EXPECT_FALSE(GameTime::IsEnterWithInternet);
}

TEST_F(GameTimeTest, OfflineAtStartSendsNothing) {
    Serve(kAnswer);
    Reachability::Set(NetworkReachability::NotReachable);
    StartClock();
    StepFrames(120);
    EXPECT_EQ(hits, 0);
    // No disable event comes from either source: the poll sees no change from its initial status,
    // and with nothing saved the start-up check returns before raising it.
    EXPECT_EQ(disables, 0);
    EXPECT_FALSE(GameTime::IsConnectedToInternet);
    // Going online later is the first change the poll sees, and it sends exactly one request.
    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(StepUntil([this] { return !enables.empty(); }));
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace Tolvern::Saves
