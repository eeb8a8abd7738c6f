/*
 * Tests the archive client at two levels. The CloudOverHttpTest cases run it behind a channel
 * adapter against a loopback HTTP server, with RemoteDataController as the game-side caller, and
 * check what reaches the server and the log. The RsdkArchiveTest cases use the client alone with
 * scripted GET and POST operations, so a test decides when and how a fetch is answered and can
 * look at the state in between. The last test feeds documents and replies straight to the static
 * readers. Preferences, time scale and registered SDKs are shared state, so the order of set-up
 * and clean-up matters.
 */
#include "platform/sdk/RSDKCloudArchive.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tasks/MainThread.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/RavloSdk.h"
#include "saves/CloudDataJson.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/RemoteDataController.h"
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
    // The server starts in this constructor, so its port is already known when the fixture's SetUp
    // registers the adapter that needs it.
    engine::testing::LoopbackHttpServer http;
    std::string archive;  // JSON text of the archive, empty for none
    int status = 200;
    int gets = 0, posts = 0;

    ArchiveService() {
        http.server().Get(
            "/api/game_user/get_game_archive", [this](const httplib::Request& rq, httplib::Response& rs) {
                // Counted before the token check, so a request turned away with 401 still shows up
                // in gets.
                ++gets;
                if (rq.get_header_value("Authorization") != kToken) {
                    rs.status = 401;
                    return;
                }
                // Only the status follows the test's setting; the body still claims success. A 500
                // therefore comes with a usable archive, and a client that skipped the status
                // check would be caught.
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
                // Keeps the uploaded text as the new archive, so a test can read back exactly what
                // the client sent.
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
    void OnCreate() override {}
    void InitSdk(Action success, Action) override { success(); }
    explicit HttpArchiveSdk(const std::string& host) {
        auto get = [](const std::string& url, std::function<void(const HttpGetSuccessResult&)> ok,
                      std::function<void(const std::string&)> fail) {
            engine::HttpClient::Get(url,
                                    [ok, fail](const engine::HttpResult& r) {
                                        // A response code of 0 means there was no HTTP answer and
                                        // goes to fail. Every other status, 401 and 500 included,
                                        // goes to ok, because judging the status is the client's
                                        // task.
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
        // The server version of 1 is above the -1 of an empty local store, so the first request
        // has to fetch.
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

    // A handle rather than a plain pointer, since the component belongs to its game object and can
    // be destroyed while the adapter still exists.
    engine::Handle<RSDKCloudArchive> archive_;
};

class CloudOverHttpTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppConfigAsset::SetChannelForTests(AppChannel::WeChat_RSDK);
        // The factory captures the fixture, so TearDown has to clear the registration before the
        // fixture goes away.
        RavloSdk::RegisterSdk(AppChannel::WeChat_RSDK, [this] {
            return std::make_unique<HttpArchiveSdk>("http://127.0.0.1:" +
                                                    std::to_string(service_.http.port()));
        });
        RemoteDataController::ResetForTests();
        RemoteDataController::RetryPauseSeconds = 0.1f;
        RemoteDataController::ReloadPauseSeconds = 600.0f;
        LoadScene([](engine::Scene) {
            engine::GameObject::Create("RemoteDataController")->AddComponent<RemoteDataController>();
        });
    }
    void TearDown() override {
        // The HTTP client stops first, while service_ still exists; the fixture's members are
        // destroyed only after TearDown.
        engine::HttpClient::Shutdown();
        RemoteDataController::ResetForTests();
        RavloSdk::SetInstanceNull();
        RavloSdk::ClearRegisteredSdks();
        AppConfigAsset::SetChannelForTests(AppChannel::Kov);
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
    void DrainHttp() { SettleHttp(0.02, std::chrono::seconds(15)); }

    ArchiveService service_;
    engine::testing::LogCapture& log_ = logs();
};

}  // namespace

TEST_F(CloudOverHttpTest, CopyComesFromTheServerAndGoesBackOnFocusLoss) {
    CloudDataJson copy;
    copy.SetIntData("GemsSave", 321);
    RSDKCloudArchive::CloudArchiveData server;
    // Any value above -1 will do here, as the local store starts empty and the server's copy must
    // win the comparison.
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
    // Still one item: the write to DataKey0 replaced the fetched content in place instead of
    // adding a second entry.
    ASSERT_EQ(uploaded.Items.size(), 1u);
    EXPECT_NE(uploaded.Items[0].content.find("\"GemsSave\":322"), std::string::npos);
    EXPECT_FALSE(log_.Contains("tk-5f3a9c1e")) << "the access token must never reach the log";
}

TEST_F(CloudOverHttpTest, AServerFailureKeepsTheLocalStoreAndUploadsNothing) {
    // Not empty, so the service reports an archive and only the status 500 makes the fetch fail.
    service_.archive = "{}";
    service_.status = 500;
    engine::PlayerPrefs::SetInt("GemsSave", 40);
    RemoteDataController::Instance()->GetCloudData();
    RunUntilSettled();
    EXPECT_TRUE(RemoteDataController::IsRemoteDataSuccess);
    EXPECT_EQ(RemoteDataController::CopyInUse(), nullptr);
    // A failed fetch puts the client back to undecided, so each of the caller's tries leads to a
    // GET of its own.
    EXPECT_EQ(service_.gets, RemoteDataController::MaxTries);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("GemsSave"), 40);
    engine::ApplicationEvents::GoToBackground();
    DrainHttp();
    EXPECT_EQ(service_.posts, 0);
    EXPECT_TRUE(log_.Contains("云存档获取key失败:获取云存档失败 StatusCode=500"));
    EXPECT_FALSE(log_.Contains("tk-5f3a9c1e"));
}

namespace {

// The client alone, with the owner's GET and POST scripted: fetch replies are held until the
// test answers them, uploads are recorded and accepted.
class RsdkArchiveTest : public engine::testing::EngineTest {
protected:
    using Data = RSDKCloudArchive::CloudArchiveData;

    // Initialize reads the preferences, so a test that wants a local copy stores it before calling
    // this. With the default now, documents are stamped 1000000. The POST is answered with 200
    // inside the call, so syncEnds_ has already moved when UploadSync returns.
    RSDKCloudArchive& Make(int64_t serverVersion, int64_t now = 1'000'000) {
        archive_ = RSDKCloudArchive::CreateInstance(true);
        archive_->Initialize(
            "u", now, serverVersion,
            [this](const std::string& url, std::function<void(const HttpGetSuccessResult&)> ok,
                   std::function<void(const std::string&)> fail) {
                ++gets_;
                replyOk_ = std::move(ok);
                replyFail_ = std::move(fail);
            },
            [this](const std::string& url, const std::string& body,
                   std::function<void(const HttpPostSuccessResult&)> ok,
                   std::function<void(const std::string&)>) {
                posts_.push_back(body);
                if (ok) ok(HttpPostSuccessResult{"{}", {}, 200});
            },
            [this] { ++syncBegins_; }, [this] { ++syncEnds_; }, "http://127.0.0.1:1");
        return *archive_;
    }
    // Answers the latest GET only, and needs one to have been made: calling an empty std::function
    // throws.
    void Reply(long status, const std::string& body) { replyOk_(HttpGetSuccessResult{body, {}, status}); }
    static std::string ServerReply(const Data& d) {
        return nlohmann::json{{"succeed", true},
                              {"code", 0},
                              {"codeMsg", ""},
                              {"data", {{"archive", RSDKCloudArchive::ToJson(d)}, {"hasArchive", true}}}}
            .dump();
    }
    // Use only after a successful comparison. The callback then runs before GetKeys returns; if it
    // had to wait, it would later write to a local that no longer exists.
    std::vector<std::string> Keys() {
        std::vector<std::string> out;
        archive_->GetKeys(
            [&](const CloudArchiveGetKeysResult& r) {
                for (auto& k : r.KeyVersion) out.push_back(k.key + "@" + std::to_string(k.version));
            },
            nullptr);
        return out;
    }

    engine::Handle<RSDKCloudArchive> archive_;
    std::function<void(const HttpGetSuccessResult&)> replyOk_;
    std::function<void(const std::string&)> replyFail_;
    int gets_ = 0, syncBegins_ = 0, syncEnds_ = 0;
    std::vector<std::string> posts_;
};

}  // namespace

// The first request starts the only GET and the other two queue behind it. The server's 900 beats
// the local -1, so its copy is adopted before the queue runs: the read of x comes first, then the
// write turns x@1 into x@2, then the keys are listed.
TEST_F(RsdkArchiveTest, RequestsWaitForTheComparisonThenRunInOrderAndAfterwardsAtOnce) {
    auto& a = Make(/*serverVersion=*/50);  // the server may be newer: fetch on first request
    std::vector<std::string> order;
    a.GetData(
        "x", [&](const CloudArchiveGetDateResult& r) { order.push_back("get " + r.Key); }, nullptr);
    a.SetData("x", 2, "local");
    a.GetKeys([&](const CloudArchiveGetKeysResult&) { order.push_back("keys"); }, nullptr);
    EXPECT_EQ(gets_, 1);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(a.Status(), RSDKCloudArchive::ComparisonStatus::InComparison);

    Data server;
    server.WriteTime = 900;
    server.Items = {{"x", 1, "server"}, {"y", 4, "only on server"}};
    Reply(200, ServerReply(server));
    EXPECT_EQ(order, (std::vector<std::string>{"get x", "keys"}));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"x@2", "y@4"}));  // the server copy, then the write
    CloudArchiveGetDateResult got;
    a.GetData(
        "none", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);  // at once
    // A missing key is reported through success with version -1, not through the null failure
    // callback.
    EXPECT_EQ(got.Version, -1);
    EXPECT_EQ(gets_, 1);
    // Stored, stamped with the archive clock.
    auto stored = RSDKCloudArchive::FromJson(engine::PlayerPrefs::GetString(a.PlayerPrefKey()));
    // The archive clock's value, not the server's 900: adopting the copy and the write after it
    // both stamp the document anew.
    EXPECT_EQ(stored.WriteTime, 1'000'000);
    EXPECT_EQ(stored.Items.size(), 2u);
}

TEST_F(RsdkArchiveTest, ALocalCopyAsNewAsTheServersSkipsTheFetch) {
    Data local;
    local.WriteTime = 70;
    local.Items = {{"k", 1, "v"}};
    // The key is spelled out as prefix, underscore and user "u", so a change to the stored key's
    // format, which would orphan existing local copies, fails this test.
    engine::PlayerPrefs::SetString("RSDK_PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_u",
                                   RSDKCloudArchive::ToJson(local));
    Make(/*serverVersion=*/70);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"k@1"}));
    EXPECT_EQ(gets_, 0);
    EXPECT_TRUE(logs().Contains("[RSDKCloudArchive] 跳过存档比对 本地版本：70 > 服务器版本:70..."));
}

TEST_F(RsdkArchiveTest, AFetchWithoutAUsableAnswerFailsTheWaitingRequestsAndIsTriedAgain) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        const char* reason;
    };
    // One case for each way a fetch can fail. The 204 is rejected before its empty body is parsed;
    // the "unreadable" reply is valid JSON that lacks "data".
    const Case cases[] = {
        {"refused", [this] { Reply(200, R"({"succeed":false,"code":7,"codeMsg":"no"})"); },
         "拉取云存档 失败 succeed=False"},
        {"status 204", [this] { Reply(204, ""); }, "获取云存档失败 StatusCode=204 "},
        {"unreadable", [this] { Reply(200, R"({"succeed":true})"); }, "云存档解析数据失败"},
        {"transport", [this] { replyFail_("Request timeout"); }, "获取云存档失败 Request timeout "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gets_ = 0;
        auto& a = Make(50);
        std::string failure;
        bool answered = false;
        a.GetKeys([&](const CloudArchiveGetKeysResult&) { answered = true; },
                  [&](const std::string& e) { failure = e; });
        // Waits behind GetKeys. When the fetch fails, it is put aside as a deferred write instead
        // of touching the local copy.
        a.SetData("k", 1, "written while unknown");
        c.answer();
        EXPECT_FALSE(answered);
        EXPECT_EQ(failure, c.reason);
        EXPECT_EQ(a.Status(), RSDKCloudArchive::ComparisonStatus::None);
        // The status is None again, so this starts the second GET, with the deferred write queued
        // ahead of the upload. No POST can happen until that GET is answered.
        a.UploadSync();  // never uploads over a server copy it could not compare with
        EXPECT_TRUE(posts_.empty());
        EXPECT_EQ(gets_, 2);
        // A server without an archive is an answer: the deferred write lands, then uploads.
        Reply(200, R"({"succeed":true,"code":0,"codeMsg":"","data":{"archive":"","hasArchive":false}})");
        EXPECT_EQ(Keys(), (std::vector<std::string>{"k@1"}));
        // The upload came after the deferred write in the same queue, so a single POST is enough
        // to carry k.
        ASSERT_EQ(posts_.size(), 1u);
        EXPECT_EQ(syncEnds_, 1);
        engine::Object::DestroyImmediate(a.gameObject());
        posts_.clear();
        syncEnds_ = 0;
        // All cases share user "u". A document left over with WriteTime 1000000 would be newer
        // than the server version of 50, and the next case would skip its fetch.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(RsdkArchiveTest, AutomaticUploadEveryThirtyScaledSecondsWhenChanged) {
    // An empty store has WriteTime -1, which is not below -5, so the comparison counts as done
    // from the start.
    auto& a = Make(-5);  // nothing on the server: no fetch
    // Passes the first 30-second tick with nothing changed, which shows that the tick alone does
    // not upload.
    StepFrames(31, 1.0);
    EXPECT_TRUE(posts_.empty()) << "nothing changed";
    a.SetData("k", 1, "v");
    a.SetData("k", 2, "w");  // one item, first place, second content
    EXPECT_EQ(Keys(), (std::vector<std::string>{"k@2"}));
    SetTimeScale(0.0f);
    StepFrames(120, 1.0);
    EXPECT_TRUE(posts_.empty()) << "game time stands still";
    a.UploadSync();  // an explicit upload still goes
    EXPECT_EQ(syncBegins_, 1);
    EXPECT_EQ(posts_.size(), 1u);
    SetTimeScale(1.0f);
    // The explicit upload left the change marked as pending, so the next tick, once game time runs
    // again, sends it a second time.
    StepFrames(30, 1.0);
    EXPECT_EQ(posts_.size(), 2u) << "the automatic upload of the pending change";
    auto body = nlohmann::json::parse(posts_.back());
    EXPECT_EQ(RSDKCloudArchive::FromJson(body["archive"].get<std::string>()).Items[0].content, "w");
    // Two more ticks pass in these 60 seconds without a POST, because the automatic upload cleared
    // the mark and nothing has changed since.
    StepFrames(60, 1.0);
    EXPECT_EQ(posts_.size(), 2u);
}

TEST_F(RsdkArchiveTest, AReplyAfterTheComponentIsGoneIsDropped) {
    auto& a = Make(50);
    bool answered = false;
    a.GetKeys([&](const CloudArchiveGetKeysResult&) { answered = true; },
              [&](const std::string&) { answered = true; });
    engine::Object::Destroy(a.gameObject());
    // Destroy takes effect with the frame, so one has to be stepped before the component is really
    // gone. The fixture still holds the reply callback, whose handle now finds nothing.
    StepFrame();
    Reply(200, R"({"succeed":true,"code":0,"codeMsg":"","data":{"archive":"","hasArchive":false}})");
    EXPECT_FALSE(answered);
}

TEST(RsdkArchiveDocument, NumbersMustBeIntegersThatFit) {
    struct Case {
        const char* text;
        bool reads;
        int64_t writeTime;
    };
    // The limits in numbers: 5.0 is integral and reads as 5; 1e300 is integral too but far beyond
    // 2^63; 9223372036854775808 is 2^63 itself, one too large. A bad version inside a single item
    // refuses the whole document.
    const Case cases[] = {
        {R"({"WriteTime":5,"Items":[{"key":"a","version":2,"content":"c"}]})", true, 5},
        {R"({"WriteTime":5.0,"Items":[]})", true, 5},
        {R"({"Items":null})", true, -1},
        {R"({"WriteTime":1e300,"Items":[]})", false, 0},
        {R"({"WriteTime":9223372036854775808,"Items":[]})", false, 0},
        {R"({"WriteTime":2.5})", false, 0},
        {R"({"WriteTime":"5"})", false, 0},
        {R"({"WriteTime":1,"Items":[{"key":"a","version":-1e300}]})", false, 0},
        {R"({"WriteTime":1,"Items":7})", false, 0},
        {R"({"WriteTime":1,"Items":[3]})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            auto d = RSDKCloudArchive::FromJson(c.text);
            EXPECT_TRUE(c.reads);
            EXPECT_EQ(d.WriteTime, c.writeTime);
        } catch (const std::exception&) {
            EXPECT_FALSE(c.reads);
        }
    }
    // A reply whose archive does not read is an archive of nothing, never a failure to answer.
    auto reply = RSDKCloudArchive::ReadFetchReply(
        R"({"succeed":true,"data":{"hasArchive":true,"archive":"{\"WriteTime\":1e300}"}})");
    EXPECT_EQ(reply.kind, RSDKCloudArchive::FetchReply::Kind::Archive);
    EXPECT_EQ(reply.archive.WriteTime, -1);
    // Valid JSON, but not an object, so the reply itself counts as unreadable, unlike the one
    // above, where only the archive text inside it failed.
    EXPECT_EQ(RSDKCloudArchive::ReadFetchReply("[]").kind, RSDKCloudArchive::FetchReply::Kind::Unreadable);
}
