// The remote-configuration SDK against a real service on 127.0.0.1: the request queue and its
// file, replies, errors, the first start and the control cohort, a restart after kill -9, and
// the way from the game's events to the camera.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/android/AndroidJava.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "platform/Analitycs.h"
#include "platform/remote/ATSettingsSO.h"
#include "platform/remote/AutoTavr.h"
#include "platform/remote/AutoTavrCache.h"
#include "platform/remote/AutoTavrNetwork.h"
#include "platform/remote/AutoTavrSave.h"
#include "platform/remote/BaseParams.h"
#include "platform/remote/FirstStartHandler.h"
#include "platform/remote/FloatAT.h"
#include "platform/remote/JsonConverter.h"
#include "support/EngineTest.h"
#include "support/RemoteConfigServer.h"
#include "support/TestCertificates.h"
#include "ui/cameras/CameraFollow.h"

namespace {

using namespace AT;
using engine::testing::RemoteConfigServer;
using Mode = RemoteConfigServer::Mode;
using Tolvern::AutoTavr;

std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RemoteNetworkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AutoTavr::ResetStatics();
        engine::Reachability::Reset();
    }
    void TearDown() override {
        engine::HttpClient::Shutdown();
        AutoTavr::ResetStatics();
        engine::Reachability::Reset();
        EngineTest::TearDown();
    }
    // The SDK pointed at the service, with a token of its own.
    void Use(const RemoteConfigServer& server) {
        ATSettingsSO::SetURL(server.Url());
        ATSettingsSO::SetApiToken("s3cr3t-token");
    }
    // A later run of the game: the SDK's statics are gone, its files stay.
    void NextRun(const RemoteConfigServer* server = nullptr) {
        engine::HttpClient::Shutdown();
        AutoTavr::ResetStatics();
        if (server) Use(*server);
    }
    void Settle() { SettleHttp(0.02, std::chrono::seconds(10)); }
    static std::vector<std::string> Queued() { return AutoTavr::ReportedEvents(); }
};

TEST_F(RemoteNetworkTest, FreshInstallRegistersWithTheBearerTokenAndAppliesTheReply) {
    RemoteConfigServer server;
    server.SetVars({{"camera_height_multiplier", 0.5}, {"unknown", "x"}});
    Use(server);
    std::vector<float> seen;
    FloatAT height(0, "camera_height_multiplier", [&](float v) { seen.push_back(v); });
    bool initialized = false;
    AutoTavr::Initialize([&] { initialized = true; });
    EXPECT_EQ(Queued(), std::vector<std::string>{"registration"});  // queued before it goes out
    EXPECT_TRUE(FirstStartHandler::IsFirstStart());
    Settle();

    ASSERT_EQ(server.received().size(), 1u);
    const auto sent = server.received()[0];
    EXPECT_EQ(sent.authorization, "Bearer s3cr3t-token");
    EXPECT_EQ(sent.accept, "application/json");
    EXPECT_EQ(sent.contentType, "application/json");
    EXPECT_EQ(sent.body["event_id"], "registration");
    EXPECT_EQ(sent.body["app"], "tolvern");
    EXPECT_EQ(sent.body["device_id"].get<std::string>().size(), 16u);
    EXPECT_FALSE(sent.body.contains("time"));  // kept in the queue only
    EXPECT_TRUE(initialized);
    EXPECT_FALSE(FirstStartHandler::IsFirstStart());
    EXPECT_EQ(seen, (std::vector<float>{0, 0.5f}));
    EXPECT_EQ(AutoTavr::Info().Cohort, "b");
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(*AutoTavrSave::LoadVars(), (ATMap{{"camera_height_multiplier", 0.5}, {"unknown", std::string("x")}}));
    // The token is in no file and no log line.
    EXPECT_EQ(FileText(AutoTavrCache::FilePath()).find("s3cr3t"), std::string::npos);
    EXPECT_FALSE(logs().Contains("s3cr3t"));

    // Past the first start the events keep their names; one waits while another is in flight
    // and goes out after it with the seconds it waited.
    AutoTavr::LevelStarted(3);
    AutoTavr::LevelWin(3);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"level_start", "level_win"}));
    const ATMap& waiting = AutoTavrNetwork::Queue()[1];
    EXPECT_EQ(std::get<int32_t>(*Find(waiting, "delay")), 0);
    Settle();
    EXPECT_EQ(server.eventIds(), (std::vector<std::string>{"registration", "level_start", "level_win"}));
    EXPECT_FALSE(server.received()[1].body.contains("delay"));
    EXPECT_TRUE(server.received()[2].body["delay"].is_number_float());
    EXPECT_TRUE(server.received()[2].body["frames_count"].is_number_integer());
    EXPECT_EQ(server.mostAtOnce(), 1);
    EXPECT_TRUE(Queued().empty());
}

// Every way a request can fail keeps the queue as it is, with one request in flight at a time;
// the failed request goes out again, first, with the next event.
TEST_F(RemoteNetworkTest, ErrorPathsKeepTheQueueAndOneRequestInFlight) {
    struct Case {
        const char* name;
        Mode mode;
        int status;
        const char* error;  // in the error notification; empty: none
    };
    const Case cases[] = {
        {"service down", Mode::Answer, 0, "AT error!!! Status code: No internet!\nWith message: "},
        {"500", Mode::Fail, 500, "AT error!!! Status code: InternalServerError\nWith message: boom"},
        {"404", Mode::Fail, 404, "AT error!!! Status code: NotFound\nWith message: boom"},
        {"slow past the time-out", Mode::Stall, 0, "AT error!!! Status code: No internet!\nWith message: "},
        {"garbage", Mode::Garbage, 0, ""},
        {"another request's reply", Mode::OtherHash, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        AutoTavr::ClearSave();
        AutoTavrSave::SaveFirstStart();  // past the first start: no control cohort here
        RemoteConfigServer server;
        server.SetMode(c.mode, c.status);
        Use(server);
        AutoTavrNetwork::RequestTimeoutSeconds = 1;
        if (c.mode == Mode::Answer) server.Stop();
        std::vector<std::string> errors;
        AutoTavrNetwork::OnError.push_back([&](const std::string& e) { errors.push_back(e); });
        bool called = false;
        AutoTavr::ReportEvent("initialization", [&] { called = true; });
        AutoTavr::LevelStarted(1);  // while the first is in flight: queued with a delay
        Settle();
        EXPECT_EQ(Queued(), (std::vector<std::string>{"initialization", "level_start"}));
        EXPECT_EQ(FileText(AutoTavrCache::FilePath()), JsonConverter::ConvertRequestsListToJson(AutoTavrNetwork::Queue()));
        EXPECT_LE(server.mostAtOnce(), 1);
        EXPECT_FALSE(AutoTavrNetwork::IsPosting());
        EXPECT_FALSE(called);  // the slot was refilled (with none) by the second post
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
            for (const ATMap& r : AutoTavrNetwork::Queue()) EXPECT_TRUE(Find(r, "delay"));
        }
        const size_t sent = server.received().size();
        EXPECT_EQ(sent, c.mode == Mode::Answer ? 0u : 1u);
        if (c.mode == Mode::OtherHash) {
            // Not again at once: after 2 s, then 4 s, ... each time the same oldest request.
            ASSERT_TRUE(AutoTavrNetwork::RetryIn());
            EXPECT_NEAR(*AutoTavrNetwork::RetryIn(), 2.0, 0.1);
            AutoTavr::ReportPing();  // an event waits behind the back-off too
            StepFrames(60, 0.02);
            EXPECT_EQ(server.received().size(), 1u);
            StepFrames(60, 0.02);
            Settle();
            EXPECT_EQ(server.eventIds(), (std::vector<std::string>{"initialization", "initialization"}));
            EXPECT_NEAR(*AutoTavrNetwork::RetryIn(), 4.0, 0.2);
            // The service mends its ways: the next try empties the queue in order.
            server.SetMode(Mode::Answer);
            StepFrames(220, 0.02);
            Settle();
            EXPECT_TRUE(Queued().empty());
            EXPECT_EQ(server.eventIds(), (std::vector<std::string>{"initialization", "initialization",
                                                                   "initialization", "level_start", "ping"}));
            EXPECT_FALSE(AutoTavrNetwork::RetryIn());
        } else if (c.mode != Mode::Answer) {
            server.SetMode(Mode::Answer);
            AutoTavr::ReportPing();
            Settle();
            EXPECT_EQ(server.eventIds(),
                      (std::vector<std::string>{"initialization", "initialization", "level_start", "ping"}));
            EXPECT_TRUE(Queued().empty());
        }
    }
}

TEST_F(RemoteNetworkTest, AnOfflineFirstStartPutsTheDeviceInTheControlCohortForGood) {
    RemoteConfigServer server;
    server.SetVars({{"speed", 2.0}});
    Use(server);
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    std::vector<std::string> errors;
    AutoTavrNetwork::OnError.push_back([&](const std::string& e) { errors.push_back(e); });
    AutoTavr::Initialize();
    EXPECT_EQ(errors, std::vector<std::string>{"AT error!!! Status code: No internet!\nWith message: Check your connection!"});
    EXPECT_FALSE(FirstStartHandler::IsFirstStart());
    EXPECT_TRUE(AutoTavrSave::ExistsCohort());
    EXPECT_EQ(AutoTavr::Info().Cohort, "control");
    EXPECT_EQ(std::get<std::string>(*Find(AutoTavrNetwork::Queue()[0], "cohort")), "control");

    // The next run has a network: every request says "control".
    engine::Reachability::Reset();
    NextRun(&server);
    FloatAT speed(1, "speed");
    AutoTavr::Initialize();
    Settle();
    EXPECT_EQ(server.eventIds(), (std::vector<std::string>{"registration", "initialization"}));
    for (const auto& r : server.received()) EXPECT_EQ(r.body["cohort"], "control");
    EXPECT_EQ(AutoTavr::Info().Cohort, "b");  // the reply's cohort is current; the requests stay marked
    EXPECT_FLOAT_EQ(speed, 2);  // a reply naming another cohort still feeds the variables
    server.SetCohort("control");
    server.SetVars({{"speed", 3.0}});
    AutoTavr::ReportPing();
    Settle();
    EXPECT_FLOAT_EQ(speed, 2);  // a "control" reply's variables are neither applied nor stored
    EXPECT_EQ(*AutoTavrSave::LoadVars(), (ATMap{{"speed", 2.0}}));
}

TEST_F(RemoteNetworkTest, QueuedRequestsSurviveKill9AndGoOutOldestFirst) {
    AutoTavrSave::SaveFirstStart();
    AutoTavrSave::SaveVersion();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A run without a service: its events wait in the queue file when it is killed.
        AutoTavr::LevelStarted(1);
        AutoTavr::LevelWin(1);
        AutoTavr::RewardedWathed(1);
        const char ok = AutoTavrNetwork::Queue().size() == 3 ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(ok, 'y');
    ASSERT_TRUE(WIFSIGNALED(status));

    RemoteConfigServer server;
    server.SetMode(Mode::Fail, 503);
    NextRun(&server);
    AutoTavr::Initialize();
    Settle();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"level_start", "level_win", "rewarded_watched", "initialization"}));
    server.SetMode(Mode::Answer);
    AutoTavr::ReportPing();
    Settle();
    EXPECT_EQ(server.eventIds(), (std::vector<std::string>{"level_start", "level_start", "level_win",
                                                           "rewarded_watched", "initialization", "ping"}));
    // Those of the killed run were in the queue at the start: they carry how long they waited.
    for (size_t i = 1; i <= 3; ++i) EXPECT_TRUE(server.received()[i].body.contains("delay")) << i;
    EXPECT_TRUE(Queued().empty());
}

TEST_F(RemoteNetworkTest, QueueFileForms) {
    AutoTavrSave::SaveFirstStart();
    // An earlier SDK's file (marker present, no version store): rewritten in the current form.
    {
        std::ofstream(AutoTavrCache::FilePath()) << R"(["{\"hash\":\"a\",\"time\":\"03/07/2024 14:05:09\",\"event_id\":\"ping\"}"])";
    }
    AutoTavr::Initialize();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"ping", "initialization"}));
    const auto current = JsonConverter::ConvertJsonToRequestsList(FileText(AutoTavrCache::FilePath()));
    EXPECT_EQ(std::get<std::string>(*Find(current[0], "hash")), "a");
    EXPECT_EQ(std::get<int64_t>(*Find(current[0], "delay")), 0);

    // Unreadable: moved aside with one warning, the SDK starts with an empty queue.
    for (const char* bad : {"[{\"hash\": ", "{\"not\": \"a list\"}", "[1, 2]", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        NextRun();
        { std::ofstream(AutoTavrCache::FilePath()) << bad; }
        engine::testing::LogCapture capture;
        AutoTavr::Initialize();
        EXPECT_EQ(capture.Count("it was moved to"), 1);
        EXPECT_EQ(Queued(), std::vector<std::string>{"initialization"});
        std::filesystem::path aside = AutoTavrCache::FilePath();
        aside += AutoTavrCache::kUnreadableSuffix;
        EXPECT_EQ(FileText(aside), bad);
    }
    // Empty or missing: an empty queue; a missing one is made empty.
    NextRun();
    { std::ofstream(AutoTavrCache::FilePath()) << ""; }
    AutoTavrCache::LoadCache();
    EXPECT_FALSE(AutoTavrCache::HasCacheRequest());
    std::filesystem::remove(AutoTavrCache::FilePath());
    AutoTavrCache::LoadCache();
    EXPECT_TRUE(std::filesystem::exists(AutoTavrCache::FilePath()));
    // The oldest by "time" goes first; equal times keep the queue's order.
    AutoTavrCache::AddRequest({{"hash", std::string("late")}, {"time", std::string("03/07/2024 14:05:10")}}, false);
    AutoTavrCache::AddRequest({{"hash", std::string("early")}, {"time", std::string("12/31/2023 23:59:59")}}, false);
    AutoTavrCache::AddRequest({{"hash", std::string("early2")}, {"time", std::string("12/31/2023 23:59:59")}}, false);
    EXPECT_EQ(std::get<std::string>(*Find(AutoTavrCache::GetOldestRequest(), "hash")), "early");
    AutoTavr::ClearSave();
    EXPECT_FALSE(std::filesystem::exists(AutoTavrCache::FilePath()));
    EXPECT_TRUE(logs().Contains("Cache Clear"));
}

TEST_F(RemoteNetworkTest, RepliesAreBoundedAndCheckedByKind) {
    ATMap vars;
    vars.emplace_back(std::string(200, 'n'), 1.0);
    vars.emplace_back("text", std::string(5000, 't'));
    for (int i = 0; i < 300; ++i) vars.emplace_back("v" + std::to_string(i), static_cast<double>(i));
    const ATMap kept = AutoTavrNetwork::BoundedVars(vars);
    EXPECT_EQ(kept.size(), AutoTavrNetwork::kMaxVariables);
    EXPECT_EQ(kept.front().first, "v0");

    RemoteConfigServer server;
    server.SetCohort(std::string(100, 'c'));
    server.SetVars({{"flag", 1}, {"height", "tall"}, {"nested", {{"a", 1}}}});
    Use(server);
    AutoTavrSave::SaveFirstStart();
    BoolAT flag(false, "flag");
    FloatAT height(0.5f, "height");
    AutoTavr::ReportPing();
    Settle();
    EXPECT_FALSE(flag);
    EXPECT_FLOAT_EQ(height, 0.5f);
    EXPECT_THROW(AutoTavr::Info(), std::exception);  // an over-long cohort is not taken
    EXPECT_EQ(*AutoTavrSave::LoadVars(), (ATMap{{"flag", 1.0}, {"height", std::string("tall")}}));
}

TEST_F(RemoteNetworkTest, BaseParametersDescribeTheDevice) {
    EXPECT_EQ(BaseParams::GetGroupByDeviceId("6900000000000000"), 80);
    EXPECT_EQ(BaseParams::GetGroupByDeviceId("ff"), 55);
    EXPECT_EQ(BaseParams::GetGroupByDeviceId("1x"), 16);  // a non-digit adds 0 and takes its place
    EXPECT_EQ(BaseParams::GetGroupByDeviceId("123456789abcdef0123456789abcdef"), 15);  // past 64 bits
    engine::SystemInfo::deviceUniqueIdentifier = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
    ATMap params = BaseParams::GetParams();
    EXPECT_EQ(std::get<std::string>(*Find(params, "device_id")), "a1b2c3d4e5f60718");  // android_id
    EXPECT_EQ(std::get<std::string>(*Find(params, "platform")), "android");
    bool asked = false;
    for (const auto& call : engine::JavaSide::Calls())
        asked = asked || (call.className == "android.provider.Settings$Secure" && call.member == "getString");
    EXPECT_TRUE(asked);
    for (auto [platform, name, id] :
         {std::tuple{engine::RuntimePlatform::IPhonePlayer, "ios", "A1B2C3D4E5F60718"},
          std::tuple{engine::RuntimePlatform::OSXEditor, "mac", "6900000000000000"},
          std::tuple{engine::RuntimePlatform::LinuxPlayer, "default", "6900000000000000"}}) {
        AutoTavr::ResetStatics();
        engine::Application::platform = platform;
        params = BaseParams::GetParams();
        EXPECT_EQ(std::get<std::string>(*Find(params, "platform")), name);
        EXPECT_EQ(std::get<std::string>(*Find(params, "device_id")), id);
    }
}

// The game's events reach the service in order, and its reply moves the camera.
TEST_F(RemoteNetworkTest, GameEventsReachTheServiceAndItsReplyMovesTheCamera) {
    RemoteConfigServer server;
    Use(server);
    auto* player = engine::GameObject::Create("Player");
    auto* follow = engine::GameObject::Create("Camera")->AddComponent<Tolvern::CameraFollow>();
    follow->_minOffset = {0, 10, -10};
    follow->_maxOffset = {0, 20, -14};
    follow->SetFollowTransform(player);
    follow->InitATVariables();
    EXPECT_EQ(follow->GetCameraFollowPosition(), engine::Vector3(0, 10, -10));

    AutoTavr::Initialize();
    Settle();
    Tolvern::Analitycs::LevelStartedY(0, 1, 0, "team_brawl", Tolvern::WeaponType::Pistol);
    Tolvern::Analitycs::LevelFinishedY(90, true, "more_paint", 3, 0);
    server.SetVars({{"camera_height_multiplier", 1}});  // a whole number, without a fraction
    Tolvern::Analitycs::RewardAdsWatch("rewarded", Tolvern::ApplovinRewardEndState::Watched, true, "get_gun");
    Settle();
    EXPECT_EQ(server.eventIds(), (std::vector<std::string>{"registration", "level_start", "level_win",
                                                           "rewarded_watched"}));
    EXPECT_EQ(server.received()[2].body["event_level"], 1);
    EXPECT_EQ(follow->GetCameraFollowPosition(), engine::Vector3(0, 20, -14));
    follow->EnableFollow();
    StepFrames(240);
    EXPECT_LT((follow->transform()->position() - engine::Vector3(0, 20, -14)).magnitude(), 0.05f);
}

// Over HTTPS the service's certificate is checked: one of an authority nobody trusts gets no
// request through; with the authority trusted the same service is answered.
TEST_F(RemoteNetworkTest, HttpsServicesAreVerified) {
    engine::testing::TestCertificates certs;
    RemoteConfigServer stranger(certs.strangerCert(), certs.strangerKey());
    Use(stranger);
    AutoTavrSave::SaveFirstStart();
    engine::HttpClient::SetExtraCaFile(certs.WriteCaFile(dataFolder().path().string()));
    std::vector<std::string> errors;
    AutoTavrNetwork::OnError.push_back([&](const std::string& e) { errors.push_back(e); });
    AutoTavr::ReportPing();
    Settle();
    EXPECT_TRUE(stranger.received().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("AT error!!! Status code: No internet!", 0), 0u);

    RemoteConfigServer trusted(certs.serverCert(), certs.serverKey());
    Use(trusted);
    AutoTavr::ReportPing();
    Settle();
    EXPECT_EQ(trusted.eventIds(), (std::vector<std::string>{"ping", "ping"}));
    EXPECT_TRUE(Queued().empty());
    engine::HttpClient::SetExtraCaFile("");
}

// The settings come from the data resource; the token only from the environment.
TEST_F(RemoteNetworkTest, SettingsComeFromTheResourceAndTheTokenFromTheEnvironment) {
    EXPECT_EQ(ATSettingsSO::AppName(), "tolvern");
    EXPECT_EQ(ATSettingsSO::URL(), "");  // no service by default: nothing leaves the machine
    EXPECT_EQ(ATSettingsSO::SessionTimeout(), 60);
    EXPECT_TRUE(ATSettingsSO::FPSCounting());
    EXPECT_FALSE(ATSettingsSO::DebugMode());
    EXPECT_EQ(ATSettingsSO::ApiToken(), "");
    setenv(ATSettingsSO::kTokenVariable, "from-the-environment", 1);
    ATSettingsSO::ResetStatics();
    EXPECT_EQ(ATSettingsSO::ApiToken(), "from-the-environment");
    unsetenv(ATSettingsSO::kTokenVariable);
    // Without an endpoint the events only wait in their file.
    AutoTavr::Initialize();
    AutoTavr::LevelStarted(1);
    EXPECT_FALSE(AutoTavrNetwork::IsPosting());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"registration", "registration"}));
    EXPECT_TRUE(FirstStartHandler::IsFirstStart());
}

}  // namespace
