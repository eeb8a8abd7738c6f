#include "platform/sdk/RSDKCloudArchive.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tasks/MainThread.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/RavloSdk.h"
#include "saves/CloudDataJson.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/RemoteDataController.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

using namespace Ravlo;
using Tolvern::Saves::CloudDataJson;
using Tolvern::Saves::PlayerPrefsExtension;
using Tolvern::Saves::RemoteDataController;

namespace {

const char* kToken = "Bearer tk-5f3a9c1e-secret";

// The publisher's archive service on loopback: it checks the token and keeps one archive.
struct ArchiveService {
    engine::testing::LoopbackHttpServer http;
    std::string archive;  // JSON text of the archive, empty for none
    int status = 200;
    int gets = 0, posts = 0;

    ArchiveService() {
        http.server().Get(
            "/api/game_user/get_game_archive", [this](const httplib::Request& rq, httplib::Response& rs) {
                ++gets;
                if (rq.get_header_value("Authorization") != kToken) {
                    rs.status = 401;
                    return;
                }
                rs.status = status;
                nlohmann::json body = {{"succeed", true},
                                       {"code", 0},
                                       {"codeMsg", ""},
                                       {"data", {{"archive", archive}, {"hasArchive", !archive.empty()}}}};
                rs.set_content(body.dump(), "application/json");
            });
        http.server().Post(
            "/api/game_user/sync_game_archive", [this](const httplib::Request& rq, httplib::Response& rs) {
                ++posts;
                auto body = nlohmann::json::parse(rq.body);
                archive = body["archive"].get<std::string>();
                rs.set_content(R"({"succeed":true,"code":0,"codeMsg":"","data":null})", "application/json");
            });
        http.Start();
    }
};

// A channel adapter whose archive is the real client over HTTP; the token lives only in its
// request headers.
class HttpArchiveSdk : public BaseSdk {
public:
    explicit HttpArchiveSdk(const std::string& host) {
        auto get = [](const std::string& url, std::function<void(const HttpGetSuccessResult&)> ok,
                      std::function<void(const std::string&)> fail) {
            engine::HttpClient::Get(url,
                                    [ok, fail](const engine::HttpResult& r) {
                                        if (r.responseCode == 0) return fail(r.error);
                                        ok(HttpGetSuccessResult{r.body, {}, r.responseCode});
                                    },
                                    5, {{"Authorization", kToken}});
        };
        auto post = [](const std::string& url, const std::string& body,
                       std::function<void(const HttpPostSuccessResult&)> ok,
                       std::function<void(const std::string&)> fail) {
            engine::HttpClient::Post(url, body, "application/json",
                                     [ok, fail](const engine::HttpResult& r) {
                                         if (r.responseCode == 0) return fail(r.error);
                                         ok(HttpPostSuccessResult{r.body, {}, r.responseCode});
                                     },
                                     5, {{"Authorization", kToken}});
        };
        archive_ = RSDKCloudArchive::CreateInstance(true);
        archive_->Initialize("user-1", 1'700'000'000'000, 1, get, post, nullptr, nullptr, host);
    }
    void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> s, Fail f) override {
        archive_->GetKeys(s, f);
    }
    void CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> s,
                              Fail f) override {
        archive_->GetData(key, s, f);
    }
    void CloudArchive_SetData(const std::string& key, int64_t v, const std::string& c) override {
        archive_->SetData(key, v, c);
    }
    void CloudArchive_UploadSync() override { archive_->UploadSync(); }

    engine::Handle<RSDKCloudArchive> archive_;
};

class CloudOverHttpTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppConfig::CHANNEL = AppChannel::WeChat_RSDK;
        RavloSdk::RegisterSdk(AppChannel::WeChat_RSDK, [this] {
            return std::make_unique<HttpArchiveSdk>("http://127.0.0.1:" + std::to_string(service_.http.port()));
        });
        RemoteDataController::ResetForTests();
        RemoteDataController::RetryPauseSeconds = 0.1f;
        RemoteDataController::ReloadPauseSeconds = 600.0f;
        LoadScene([](engine::Scene) {
            engine::GameObject::Create("RemoteDataController")->AddComponent<RemoteDataController>();
        });
    }
    void TearDown() override {
        engine::HttpClient::Shutdown();
        RemoteDataController::ResetForTests();
        RavloSdk::SetInstanceNull();
        RavloSdk::ClearRegisteredSdks();
        AppConfig::CHANNEL = AppChannel::Kov;
        EngineTest::TearDown();
    }
    // Frames until the loader could go on; replies reach the game at each frame's update point.
    void RunUntilSettled() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!RemoteDataController::IsRemoteDataSuccess && std::chrono::steady_clock::now() < until) {
            StepFrame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void DrainHttp() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while ((engine::HttpClient::InFlight() > 0 || engine::MainThread::PendingCount() > 0) &&
               std::chrono::steady_clock::now() < until) {
            StepFrame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    ArchiveService service_;
    engine::testing::LogCapture& log_ = logs();
};

}  // namespace

TEST_F(CloudOverHttpTest, CopyComesFromTheServerAndGoesBackOnFocusLoss) {
    CloudDataJson copy;
    copy.SetIntData("GemsSave", 321);
    RSDKCloudArchive::CloudArchiveData server;
    server.WriteTime = 5;
    server.Items.push_back({"DataKey0", 1, copy.ToJson()});
    service_.archive = RSDKCloudArchive::ToJson(server);

    RemoteDataController::Instance()->GetCloudData();
    RunUntilSettled();
    ASSERT_NE(RemoteDataController::CopyInUse(), nullptr) << log_.All();
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 321);

    PlayerPrefsExtension::SetInt("GemsSave", 322);
    engine::ApplicationEvents::GoToBackground();
    DrainHttp();
    EXPECT_EQ(service_.posts, 1);
    auto uploaded = RSDKCloudArchive::FromJson(service_.archive);
    ASSERT_EQ(uploaded.Items.size(), 1u);
    EXPECT_NE(uploaded.Items[0].content.find("\"GemsSave\":322"), std::string::npos);
    EXPECT_FALSE(log_.Contains("tk-5f3a9c1e")) << "the access token must never reach the log";
}

TEST_F(CloudOverHttpTest, AServerFailureKeepsTheLocalStoreAndUploadsNothing) {
    service_.archive = "{}";
    service_.status = 500;
    engine::PlayerPrefs::SetInt("GemsSave", 40);
    RemoteDataController::Instance()->GetCloudData();
    RunUntilSettled();
    EXPECT_TRUE(RemoteDataController::IsRemoteDataSuccess);
    EXPECT_EQ(RemoteDataController::CopyInUse(), nullptr);
    EXPECT_EQ(service_.gets, RemoteDataController::MaxTries);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 40);
    engine::ApplicationEvents::GoToBackground();
    DrainHttp();
    EXPECT_EQ(service_.posts, 0);
    EXPECT_TRUE(log_.Contains("云存档获取key失败:获取云存档失败 StatusCode=500"));
    EXPECT_FALSE(log_.Contains("tk-5f3a9c1e"));
}
