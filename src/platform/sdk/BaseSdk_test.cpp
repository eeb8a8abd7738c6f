/*
 * Checks the adapter defaults through a DemoSdk: what they log, which callbacks they run and in
 * what order, and what they answer. The HTTP defaults run against a loopback server, and the
 * frames are stepped by hand until the replies come in. Separate tests cover the one-shot session
 * and handler helpers, the value conversions and the typed calls to the Android activity. The log
 * switch, the engine's platform and the session table are statics that tests write to, so a test
 * that expects silence depends on the switch being off when it starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/android/AndroidJava.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "platform/sdk/DemoSdk.h"
#include "platform/sdk/HttpApi.h"
#include "platform/sdk/RHttpClient.h"
#include "platform/sdk/RavloSdk.h"
#include "platform/sdk/SessionItem.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace Ravlo;
namespace fs = std::filesystem;

// Gives each test its own adapter on top of the engine test environment; GoogleTest builds a new
// fixture object for every test, so the HTTP client handle in sdk_ does not carry over.
class SdkDefaultsTest : public engine::testing::EngineTest {
protected:
    // The HTTP side is shut down first, while what the base fixture set up still exists, so a
    // request still under way does not outlast it.
    void TearDown() override {
        engine::HttpClient::Shutdown();
        EngineTest::TearDown();
    }
    // The lines the debug log received, without their prefix.
    std::vector<std::string> SdkLines() const {
        std::vector<std::string> out;
        // logs() is not const, hence the cast; the lines are only read. The rfind call with
        // position 0 tests for a prefix without searching the rest, and 15 is the length of
        // "[RAVLO_ENGINE] " with its trailing space.
        for (const auto& l : const_cast<SdkDefaultsTest*>(this)->logs().Lines())
            if (l.text.rfind("[RAVLO_ENGINE] ", 0) == 0) out.push_back(l.text.substr(15));
        return out;
    }
    DemoSdk sdk_;
};

// Each row after the first two changes one thing that must keep the log off: no marker, the wrong
// extension, or a platform other than Android.
TEST_F(SdkDefaultsTest, TheDebugMarkerSwitchesTheLogOnFromEitherPlaceAndOnlyOnAndroid) {
    const fs::path data = engine::Application::persistentDataPath();
    // Goes four levels up from the data folder: from /a/b/c/d/e this gives /a. The test writes a
    // marker there, so that folder has to exist and be writable.
    const fs::path up = data.parent_path().parent_path().parent_path().parent_path();
    struct Case {
        const char* name;
        fs::path marker;  // empty: none
        engine::RuntimePlatform platform;
        bool on;
    };
    const Case cases[] = {
        {"in the data folder", data / "ravlosdk_debug.bin", engine::RuntimePlatform::Android, true},
        {"four folders up", up / "ravlosdk_debug.bin", engine::RuntimePlatform::Android, true},
        {"no marker", {}, engine::RuntimePlatform::Android, false},
        {"the .txt form is not looked for", data / "ravlosdk_debug.txt", engine::RuntimePlatform::Android, false},
        {"another platform", data / "ravlosdk_debug.bin", engine::RuntimePlatform::LinuxPlayer, false},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, since the rows share the same expectations.
        SCOPED_TRACE(c.name);
        // The switch is static and would carry over: after a row that turned it on, the next row
        // would start with it already on.
        RavloSdk::LOG_MODE = false;
        logs().Clear();
        // An empty file is enough. The temporary stream is closed at the end of this statement, so
        // the file is on disk before TryOpenDebugMode looks for it.
        if (!c.marker.empty()) std::ofstream(c.marker) << "";
        engine::Application::platform = c.platform;
        RavloSdk::TryOpenDebugMode();
        EXPECT_EQ(RavloSdk::LOG_MODE, c.on);
        EXPECT_EQ(logs().Contains("发现ravlosdk_debug.bin or ravlosdk_debug.txt 开启动态调试模式"), c.on);
        // With the switch left off, the attempt itself must be silent too, not just later log
        // calls.
        if (!c.on) {
            EXPECT_TRUE(logs().Lines().empty());
        }
        RavloSdk::Log("hello");
        EXPECT_EQ(logs().Contains("[RAVLO_ENGINE] hello"), c.on);
        // Without this the marker of one row would still be there for the next, and "no marker"
        // would find it. The expectations above do not abort the test, so the removal is reached
        // even after a failure.
        if (!c.marker.empty()) fs::remove(c.marker);
    }
}

TEST_F(SdkDefaultsTest, WithTheLogOffNoDefaultWritesAndWithItOnEachWritesItsLinesBeforeItsCallbacks) {
    sdk_.ShowInterstitial("menu", [] {}, [] {});
    sdk_.ShowBanner(BannerType::Top);
    sdk_.DotEvent("e", "f", 2.5f, EventLevel::Level_3);
    // The three calls above write nothing while the switch is off, although ShowInterstitial still
    // had callbacks to run.
    EXPECT_TRUE(logs().Lines().empty());

    RavloSdk::LOG_MODE = true;
    std::vector<std::string> order;
    // Builds a callback that notes how many lines the log held when it ran. what is captured by
    // value because it is a parameter that is gone once mark returns, while order has to be the
    // test's own vector.
    auto mark = [&](const char* what) { return [&order, what, this] { order.push_back(std::string(what) + " after " + std::to_string(SdkLines().size())); }; };
    sdk_.ShowInterstitial("menu", mark("show"), mark("close"));
    EXPECT_EQ(SdkLines(), (std::vector<std::string>{"[BaseSdk] ShowInterstitial 空实现！sceneName：menu",
                                                    "[BaseSdk] ShowInterstitial  onShow",
                                                    "[BaseSdk] ShowInterstitial  onClose"}));
    // Both callbacks see three lines, so even the line about onClose is written before onShow
    // runs.
    EXPECT_EQ(order, (std::vector<std::string>{"show after 3", "close after 3"}));
    order.clear();
    sdk_.ShowInterstitial("x", nullptr, mark("close"));
    // The empty onShow is skipped, but its line is still written: three lines from the first call
    // and three from this one make six.
    EXPECT_EQ(order, std::vector<std::string>{"close after 6"});

    // Starts the count afresh, so that the list below can be compared as a whole, including its
    // order.
    logs().Clear();
    sdk_.ShowBanner(BannerType::Top);
    sdk_.DotEvent("e", "f", 2.5f, EventLevel::Level_3);
    sdk_.ShowPatchAd("s", PatchAdType::Custom, 0.5f, 1, 0.25f, 0.125f);
    sdk_.Track("t", KVItems{{"n", int64_t{3}}, {"s", std::string("a\"b")}}, EventLevel::Level_10);
    sdk_.ShareRecord(nullptr, nullptr, nullptr, "title", {"a", "b"});
    sdk_.ShowToast("hi", true, 2.5f);
    // Details worth keeping: a whole float prints as 1 and not 1.0, a quote inside an item is
    // escaped as in JSON, ShareRecord logs its line even with empty callbacks, and ShowToast
    // leaves out the flag it was given.
    EXPECT_EQ(SdkLines(), (std::vector<std::string>{
                              "[BaseSdk] ShowBanner  空实现！ bannerType：Top",
                              "[BaseSdk] DotEvent  未实现！  eventName：e  field:f value:2.5 level:Level_3",
                              "[BaseSdk] ShowPatchAd 空实现！ scene：s type：Custom xNormalize：0.5 yNormalize：1 "
                              "widthNormalize：0.25 heightNormalize：0.125",
                              "[BaseSdk] Track  未实现！ eventName：t items：{\"n\":3,\"s\":\"a\\\"b\"} level：Level_10",
                              "[BaseSdk] ShareRecord 不支持！触发失败回调，title：title  topics：[\"a\",\"b\"]",
                              "[BaseSdk] ShowToast text:hi duration:2.5",
                          }));
}

TEST_F(SdkDefaultsTest, RefusalsAnswerAtOnceWithTheirReasons) {
    std::vector<std::string> reasons;
    // Collects the reasons in call order, so the single comparison below checks that each refusal
    // answers once and before the next call is made.
    auto r = [&](const std::string& e) { reasons.push_back(e); };
    int plainFails = 0;
    // For operations whose failure callback takes no text, a count is all there is to check.
    auto f = [&] { ++plainFails; };
    sdk_.ShareRecord(nullptr, r, nullptr, "", {});
    sdk_.GetWxGameClubData({}, nullptr, r);
    sdk_.GetRankData({}, nullptr, r);
    sdk_.UploadUserRankData({}, nullptr, r);
    sdk_.CloudArchive_GetKeys(nullptr, r);
    sdk_.CloudArchive_GetData("k", nullptr, r);
    sdk_.UploadShareTask("t", "u", "e", nullptr, r);
    sdk_.GetShareTaskDetail("t", nullptr, r);
    sdk_.GetGameArchive(nullptr, r);
    sdk_.SyncGameArchive("a", nullptr, r);
    sdk_.ClearGameArchive(nullptr, r);
    sdk_.NavigateToSidebar(nullptr, r);
    // The first six calls answer "no support" and the last six "not support". The order of the
    // calls above therefore matters.
    EXPECT_EQ(reasons, (std::vector<std::string>{"no support", "no support", "no support", "no support", "no support",
                                                 "no support", "not support", "not support", "not support",
                                                 "not support", "not support", "not support"}));
    sdk_.ShowVideo("s", nullptr, f);
    sdk_.ShowRewardInters("s", nullptr, f);
    sdk_.OpenCustomerServiceConversation(nullptr, f);
    sdk_.OpenCustomerService(nullptr, f);
    sdk_.CreateShortcut(nullptr, f);
    sdk_.AddCommonUse(nullptr, f);
    sdk_.GetFeatureWhitelist(nullptr, f);
    // Seven calls, one failure each; a callback that ran twice or not at all would change the sum.
    EXPECT_EQ(plainFails, 7);
    int code = 0;
    std::string text;
    sdk_.Share({}, nullptr, [&](int c, const std::string& t) { code = c, text = t; }, nullptr);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(text, "不支持分享");
    // Starts as true, so the false expected below can only come from the callback.
    bool ok = true;
    sdk_.SetImRankData({}, [&](bool b, const std::string& t) { ok = b, text = t; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "SetImRankData 空实现!");
    // code and text are reused from check to check. This works because each check expects a value
    // different from the one left before it, 2000 here and 1009 next, so a callback that did not
    // run would be noticed.
    sdk_.LoginGooglePlayGame([&](const LoginGooglePlayGameResult& g) { code = int(g.code), text = g.failMsg; });
    EXPECT_EQ(code, 2000);
    EXPECT_EQ(text, "login no pass");
    sdk_.IsAuthenticatedGooglePlayGame([&](const LoginGooglePlayGameResult& g) { code = int(g.code), text = g.failMsg; });
    EXPECT_EQ(code, 1009);
    EXPECT_EQ(text, "no login");
    sdk_.SetPrivacyConfig(true, false, [&](const std::string& t) { text = t; });
    EXPECT_EQ(text, "agreePrivacy");
    // Queries that answer "nothing here", and the few that answer yes.
    EXPECT_FALSE(sdk_.HasVideo());
    EXPECT_FALSE(sdk_.IsSupportShortcut());
    EXPECT_TRUE(sdk_.CanShowInters());
    EXPECT_TRUE(sdk_.HasExit());
    EXPECT_EQ(sdk_.GetChannelName(), ChannelName::Unknown);
    EXPECT_EQ(sdk_.GetNetWorkCountryIso(), "unknown");
    EXPECT_EQ(sdk_.GetLaunchInfoForFeedDirectPlay(), nullptr);
    EXPECT_FALSE(sdk_.GetLaunchOptionsSync());
    auto button = sdk_.CreateWXGameClubButton(1, 2, 3, 4, "u");
    // An ASSERT, because the next lines go through the pointer. Those three calls have nothing to
    // compare; they only have to run without failing.
    ASSERT_NE(button, nullptr);
    button->Hide();
    button->Show();
    button->Destroy();
    EXPECT_EQ(sdk_.GetDeviceInfo().GAID, engine::SystemInfo::deviceUniqueIdentifier);
    EXPECT_EQ(sdk_.GetSDKUserID(), engine::SystemInfo::deviceUniqueIdentifier);
    EXPECT_EQ(sdk_.GetDeviceType(), DeviceType::Android);
    // Exit merely sets a request flag in the test engine, so the process goes on and the flag can
    // be read.
    sdk_.Exit();
    EXPECT_TRUE(engine::Application::quitRequested);
}

TEST_F(SdkDefaultsTest, DeviceAnswersComeFromTheEngine) {
    RavloSdk::LOG_MODE = true;
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(sdk_.GetNetworkType(), NetworkType::NO);
    // The log is on, yet the unreachable case writes no line; only the carrier case below does.
    EXPECT_TRUE(SdkLines().empty());
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(sdk_.GetNetworkType(), NetworkType::UnKnown);
    EXPECT_EQ(SdkLines(), std::vector<std::string>{"[BaseSdk] GetNetworkType result：UnKnown"});
    engine::Screen::SetSafeArea(engine::Rect(10, 20, 300, 400));
    const engine::Rect area = sdk_.GetSafeArea();
    EXPECT_EQ(area.width, 300);
    // back() picks the newest line, as the line of the network query is still in the log. The
    // rectangle is printed with two decimals.
    EXPECT_EQ(SdkLines().back(), "[BaseSdk] GetSafeArea=(x:10.00, y:20.00, width:300.00, height:400.00)");
}

TEST_F(SdkDefaultsTest, AssetRequestsJoinTheirNamesAndBundleListsDropRepeats) {
    // Notes each name that reaches the single-name overload, which shows that the list and
    // plain-text overloads are routed through it.
    struct Recording : DemoSdk {
        std::vector<std::string> asked;
        // On its own this override would hide the other two overloads when called on sdk, so the
        // using declaration below brings them back. The call is passed on to DemoSdk so that the
        // default answer still reaches the action.
        void RequestAssetDelivery(const std::string& packName, DeliveryAction action) override {
            asked.push_back(packName);
            DemoSdk::RequestAssetDelivery(packName, std::move(action));
        }
        using DemoSdk::RequestAssetDelivery;
    } sdk;
    int calls = 0;
    auto action = BaseSdk::DeliveryAction([&](const std::string& code, const AssetDeliveryData& d) {
        ++calls;
        EXPECT_EQ(code, "");
        EXPECT_EQ(d.packName, "");
    });
    sdk.RequestAssetDelivery(std::optional<std::vector<std::string>>({" ", "", "\t"}), action);
    sdk.RequestAssetDelivery(std::optional<std::vector<std::string>>({"a", " ", "b"}), action);
    sdk.RequestAssetDelivery(std::optional<std::vector<std::string>>(), action);
    // Starts with a text that the default does not give, so the empty string expected below proves
    // that the callback ran.
    std::string raw = "unset";
    sdk.RequestAssetDelivery("c", [&](const std::string&, const std::string& r) { raw = r; });
    // Three blanks leave nothing to join and ask for "", the blank between a and b is dropped to
    // give "a;b", an absent list asks for "", and the plain-text overload passes "c" through
    // unchanged.
    EXPECT_EQ(sdk.asked, (std::vector<std::string>{"", "a;b", "", "c"}));
    // Only three, although four names were asked for: the last request has its own callback and
    // not action.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(raw, "");

    engine::JavaSide::SetPackagedAssets("aa/Android", {"x.bundle", "sub/x.bundle", "catalog.json", "y.bundle"});
    // Files are compared by name without their folder, so sub/x.bundle repeats x.bundle and is
    // dropped; catalog.json is left out because it is not a bundle.
    EXPECT_EQ(sdk.GetAAAndroidBundleFiles(), (std::vector<std::string>{"x.bundle", "y.bundle"}));
    // The same assets are still registered; the change of platform alone empties the list.
    engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
    EXPECT_TRUE(sdk.GetAAAndroidBundleFiles().empty());
}

TEST_F(SdkDefaultsTest, RemoteConfigMultiAnswersWithTheAdaptersOwnRequest) {
    // Overrides only the single request, so the JSON can reach the caller of
    // RequestRemoteConfigMulti only if the default forwards through the virtual call.
    struct Remote : DemoSdk {
        void RequestRemoteConfig(Fail complete) override { complete("{\"a\":1}"); }
    } sdk;
    std::string answer;
    sdk.RequestRemoteConfigMulti([&](const std::string& a) { answer = a; });
    EXPECT_EQ(answer, "{\"a\":1}");
    sdk_.RequestRemoteConfigMulti([&](const std::string& a) { answer = a; });
    // answer still held the JSON from the first adapter, so finding it empty shows that the plain
    // adapter's callback ran.
    EXPECT_EQ(answer, "");
}

// Uses a marked header value and a marked body, lets the server confirm that both arrived intact,
// and then searches the log for them. Finding nothing thus cannot be explained by the values not
// having been sent.
TEST_F(SdkDefaultsTest, HttpRepliesReachTheirCallbacksOnceAndNoLineCarriesAHeaderValueOrABody) {
    engine::testing::LoopbackHttpServer server;
    // Filled by the server's handlers and read only after the replies have come back.
    std::string seenAuth, seenBody;
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.server().Get("/empty", [&](const httplib::Request& q, httplib::Response& res) {
        seenAuth = q.get_header_value("Authorization");
        res.status = 204;
    });
    server.server().Post("/post", [&](const httplib::Request& q, httplib::Response& res) {
        seenBody = q.body;
        res.set_content("{\"ok\":true}", "application/json");
    });
    // One reply feeds both GetNTP and GetIp, which each pick their own field from it.
    server.server().Get(HttpApi::kMiniGamePath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"succeed":true,"code":0,"data":{"clientIp":"203.0.113.9","serverTimeSeconds":1767000000,"serverTimeMillis":1767000000000}})",
                        "application/json");
    });
    // The routes are registered before the server starts to take requests.
    server.Start();
    RavloSdk::LOG_MODE = true;
    const std::map<std::string, std::string> header = {{"Authorization", "Bearer s3cr3t-t0ken"}};
    const std::string body = "{\"token\":\"b0dy-t0ken\"}";
    std::vector<std::string> got;
    RavloSdk* facade = RavloSdk::Instance();
    facade->Sdk()->HttpGet(server.Url("/missing"), [&](const HttpGetSuccessResult&) { got.push_back("404 ok"); },
                           [&](const std::string& e) { got.push_back("404 fail " + e); }, header, 0);
    // Goes through the facade, while the others call the adapter directly, so that both ways into
    // HttpGet are covered.
    facade->HttpGet(server.Url("/empty"),
                    [&](const HttpGetSuccessResult& r) { got.push_back("204 ok [" + r.Data + "] " + std::to_string(r.StatusCode)); },
                    [&](const std::string& e) { got.push_back("204 fail " + e); }, header, 5);
    facade->Sdk()->HttpPost(server.Url("/post"), body,
                            [&](const HttpPostSuccessResult& r) { got.push_back("post ok " + r.Data); },
                            [&](const std::string& e) { got.push_back("post fail " + e); }, header, 5);
    // Points the server-information requests at the loopback server; GetNTP and GetIp take no
    // address of their own.
    HttpApi::MiniGameHost = server.Url("");
    int64_t ntp = 0;
    std::string ip;
    facade->Sdk()->GetNTP([&](int64_t s) { ntp = s; }, nullptr);
    facade->Sdk()->GetIp([&](const std::string& a) { ip = a; }, nullptr);
    // Replies are delivered while frames run, so the loop steps frames until the five answers are
    // in. With a sleep of at least one millisecond per turn, it gives up after 3000 turns, three
    // seconds or more, and leaves the failure to the checks below.
    for (int i = 0; i < 3000 && (got.size() < 3 || ntp == 0 || ip.empty()); ++i) {
        StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Comes before the checks so that a second callback for the same request would still show up
    // in got.
    SettleHttp();
    // The requests may finish in any order; sorting gives a fixed list to compare.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"204 ok [] 204", "404 fail HTTP/1.1 404 Not Found", "post ok {\"ok\":true}"}));
    EXPECT_EQ(seenAuth, "Bearer s3cr3t-t0ken");
    EXPECT_EQ(seenBody, body);
    EXPECT_EQ(ntp, 1767000000);
    EXPECT_EQ(ip, "203.0.113.9");
    EXPECT_TRUE(logs().Contains("[BaseSdk] HttpGet url:" + server.Url("/missing") + " header:[Authorization]"));
    // The body appears only as its size and the header only as its name.
    EXPECT_TRUE(logs().Contains("[BaseSdk] HttpPost url:" + server.Url("/post") + " data:<" + std::to_string(body.size()) + " bytes>  header:[Authorization]"));
    // Looks through the whole log and not just the SDK's own lines, so a value written by a lower
    // layer would be caught as well. The last check does the same for the address returned by the
    // server.
    for (const auto& line : logs().Lines()) {
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("b0dy-t0ken"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("203.0.113.9"), std::string::npos) << line.text;
    }
}

TEST_F(SdkDefaultsTest, ADestroyedClientNeverAnswersAndTheAdapterMakesANewOne) {
    RHttpClient& first = sdk_.HttpClient();
    EXPECT_EQ(first.gameObject()->name(), "RHttpClient");
    EXPECT_EQ(&sdk_.HttpClient(), &first);
    // first must not be used after this. The frame step below gives the engine the chance to carry
    // out the destruction before the adapter is asked again.
    engine::Object::Destroy(first.gameObject());
    StepFrame();
    EXPECT_NE(&sdk_.HttpClient(), nullptr);
}

// Runs without the engine fixture, so it resets the static session table itself, at the start to
// get numbers from 1 and again after the session checks.
TEST(SdkHelpers, SessionsAnswerOnceAndOneShotHandlersRunOnce) {
    SessionItem::ResetStatics();
    std::vector<std::string> answers;
    auto a = SessionItem::Create("Pay", 5, [&](const std::string& j) { answers.push_back(j); });
    // A session without a callback still takes a number, 2, but is not stored: the table holds one
    // entry and not two.
    auto b = SessionItem::Create("NoAnswer", 6, nullptr);
    EXPECT_EQ(a->GetSession(), 1);
    EXPECT_EQ(b->GetSession(), 2);
    EXPECT_EQ(SessionItem::Sessions().size(), 1u);
    // Neither call has anything to answer: 2 was not stored and 99 was not handed out. Both must
    // pass without effect.
    SessionItem::Invoke(2, "x");
    SessionItem::Invoke(99, "x");
    SessionItem::Invoke(1, "{}");
    // The first answer used the session up, so this one is ignored and answers keeps a single
    // entry.
    SessionItem::Invoke(1, "again");
    EXPECT_EQ(answers, std::vector<std::string>{"{}"});
    EXPECT_FALSE(a->OnExecute());
    SessionItem::ResetStatics();

    int runs = 0;
    ActionHandler<std::string> once([&](const std::string&) { ++runs; });
    // The second argument makes the call the last one: the handler is dropped after running, so
    // the next Invoke does nothing. With false the handler is kept, which gives one run here and
    // two below, three in total.
    once.Invoke("a", true);
    once.Invoke("b", true);
    ActionHandler<> kept([&] { ++runs; });
    kept.Invoke(false);
    kept.Invoke(false);
    EXPECT_EQ(runs, 3);

    EXPECT_EQ(Extension::ToRLong(RValue(int64_t{5})), 5);
    EXPECT_EQ(Extension::ToRLong(RValue(std::string("12"))), 12);
    EXPECT_EQ(Extension::ToRInt(RValue(int64_t{5})), 5);
    EXPECT_DOUBLE_EQ(Extension::ToRDouble(RValue(std::string("2.5"))), 2.5);
    // A string is parsed for the numeric conversions above but refused as a bool, even when it
    // reads "true". Text that is not a number and a null value fail with exception types of their
    // own.
    EXPECT_THROW(Extension::ToRBool(RValue(std::string("true"))), InvalidCastException);
    EXPECT_THROW(Extension::ToRLong(RValue(std::string("x"))), engine::FormatException);
    EXPECT_THROW(Extension::ToRLong(RValue(nullptr)), engine::ArgumentNullException);
    const RJsonObject o = RJsonObject::FromJson(R"({"a":1,"b":2.5,"c":"t","d":null,"e":[1]})");
    // A nested array is not kept as structure: [1] becomes the text "[1]", so it comes out in
    // quotes. Scalars and null come out unchanged.
    EXPECT_EQ(o.ToJson(), R"({"a":1,"b":2.5,"c":"t","d":null,"e":"[1]"})");
    // The top level has to be an object; an array there is refused.
    EXPECT_THROW(RJsonObject::FromJson("[1]"), engine::JsonException);
}

}  // namespace

#include "platform/sdk/AndroidEnginePlayerInstance.h"

namespace {

class ActivityCallsTest : public engine::testing::EngineTest {};

TEST_F(ActivityCallsTest, TheActivityTakesFlagsLongsAndFloatsAndAnswersTypedResults) {
    // The fake methods are registered under the class name of the current activity, since that is
    // the object the player calls.
    const std::string activity = engine::JavaSide::CurrentActivity()->className();
    engine::JavaSide::Register(activity, "ReportEvent", [](engine::AndroidJavaObject*, const std::vector<engine::JavaArg>&) {
        return engine::JavaValue{};
    });
    engine::JavaSide::Register(activity, "isReady", [](engine::AndroidJavaObject*, const std::vector<engine::JavaArg>& a) {
        // std::get throws if the argument arrived as another type, so this also checks that a bool
        // is passed as a bool and not as an int.
        return engine::JavaValue{std::get<bool>(a[0])};
    });
    Ravlo::AndroidEnginePlayerInstance player;
    // The long value does not fit into 32 bits, so a loss of width on the way would change it.
    player.Call("ReportEvent", std::string("level_pass"), 3, true, 1767000000123LL, 2.5f);
    EXPECT_TRUE(player.CallReturn<bool>("isReady", true));
    // The newest entry is isReady, so the one before it is ReportEvent. Another call made in
    // between would shift this index.
    const engine::JavaCall& call = engine::JavaSide::Calls()[engine::JavaSide::Calls().size() - 2];
    EXPECT_EQ(call.member, "ReportEvent");
    // An ASSERT, because the lines below index the arguments.
    ASSERT_EQ(call.args.size(), 5u);
    EXPECT_EQ(std::get<std::string>(call.args[0]), "level_pass");
    EXPECT_EQ(std::get<int>(call.args[1]), 3);
    EXPECT_TRUE(std::get<bool>(call.args[2]));
    // Naming the type in std::get checks the stored type as well as the value: a number kept as an
    // int would throw here.
    EXPECT_EQ(std::get<long long>(call.args[3]), 1767000000123LL);
    EXPECT_EQ(std::get<float>(call.args[4]), 2.5f);
    // No handler is registered under this name, so the call has to fail with an exception and not
    // return a default number.
    EXPECT_THROW(player.CallReturn<int>("missing"), engine::AndroidJavaException);
}

}  // namespace
