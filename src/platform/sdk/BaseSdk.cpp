/*
 * Provides default behaviour for a game's platform services, so that game code can call an ad,
 * login, sharing or archive feature on a platform that lacks it. A typical default writes a
 * diagnostic line, then returns a fixed answer or runs one callback before returning to the
 * caller; some methods drop their callbacks altogether. Real work happens in a smaller group: HTTP
 * through a client created on first use, toasts, time and address lookups, device and screen
 * queries, and the Android asset listing. Diagnostics pass from Line through the Put overloads to
 * RavloSdk::Log, and callbacks pass through Call, which skips empty ones.
 */
#include "platform/sdk/BaseSdk.h"

#include <set>
#include <type_traits>

#include "engine/android/AndroidJava.h"
#include "engine/codec/JsonWriter.h"
#include "engine/log/Debug.h"
#include "engine/net/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/text/NumberFormat.h"
#include "platform/sdk/HttpApi.h"
#include "platform/sdk/RHttpClient.h"
#include "platform/sdk/RavloSdk.h"
#include "platform/sdk/ToastGUI.h"

namespace Ravlo {

namespace {

// The pieces of a debug-log line. Values print in their ordinary text form; records shown
// as JSON go through RJson.
void Put(std::string& s, const char* v) { s += v; }
void Put(std::string& s, const std::string& v) { s += v; }
// The const char* overload must stay beside this one. Without it a string literal would convert to
// bool in preference to std::string, and text would print as True.
void Put(std::string& s, bool v) { s += v ? "True" : "False"; }
void Put(std::string& s, int v) { s += std::to_string(v); }
// Integers are covered as int and int64_t. An unsigned int matches several of these overloads
// equally well and does not compile, so cast it at the call.
void Put(std::string& s, int64_t v) { s += std::to_string(v); }
void Put(std::string& s, float v) { s += engine::ToString(v); }
void Put(std::string& s, const RJsonObject& v) { s += v.ToJson(); }
void Put(std::string& s, const std::vector<RValue>& v) { s += RJson::ToJson(v); }
// Goes through JsonWriter instead of joining by hand, so element boundaries stay visible and an
// empty list still prints as an array.
void Put(std::string& s, const std::vector<std::string>& v) {
    engine::JsonWriter w;
    w.BeginArray();
    for (const auto& t : v) w.String(t);
    w.EndArray();
    s += w.Text();
}
// With F2 in its usual sense of two decimals, a 1080 by 1920 area at the origin prints as (x:0.00,
// y:0.00, width:1080.00, height:1920.00).
void Put(std::string& s, const engine::Rect& r) {
    s += "(x:" + engine::ToString(r.x, "F2") + ", y:" + engine::ToString(r.y, "F2") +
         ", width:" + engine::ToString(r.width, "F2") + ", height:" + engine::ToString(r.height, "F2") + ")";
}
void Put(std::string& s, const engine::Vector2& v) { s += v.ToString(); }
template <class E>
    requires std::is_enum_v<E>
void Put(std::string& s, E v) {
    // Being an exact match, this template wins over the integer overloads even for an unscoped
    // enum. An enum type without its own ToString overload fails to compile when logged.
    s += ToString(v);
}
// A callback prints as its delegate type.
struct CallbackText {};
void Put(std::string& s, CallbackText) { s += "System.Action"; }
// Header names only: their values may be credentials.
struct HeaderNames {
    // Borrowed, not copied. The wrapper is built as a temporary inside a Line call, while the
    // caller's map is still alive; do not store one.
    const BaseSdk::TextMap& header;
};
// Two headers named A and B print as [A, B], and an empty map prints as []. The separator goes in
// front of later names, so no trailing comma needs trimming.
void Put(std::string& s, HeaderNames h) {
    s += '[';
    bool first = true;
    for (const auto& [name, value] : h.header) {
        if (!first) s += ", ";
        s += name;
        first = false;
    }
    s += ']';
}
// A body by its size only.
struct BodySize {
    // Also a borrowed reference, valid for the duration of the logging call.
    const std::string& body;
};
// The count is in bytes, not characters, so text outside ASCII shows a larger number than its
// visible length in UTF-8.
void Put(std::string& s, BodySize b) { s += "<" + std::to_string(b.body.size()) + " bytes>"; }

// Writes the line only while the debug log is on; nothing is built otherwise.
template <class... A>
void Line(const A&... parts) {
    // The test skips formatting, but the argument expressions have already been evaluated by the
    // caller. Keep costly calls and side effects out of Line's arguments. The Put overloads for
    // built-in and std types must stay declared above this template, because name lookup for those
    // types sees just what precedes it.
    if (!RavloSdk::LOG_MODE) return;
    // A lone piece of text goes straight to the log without building a string. A lone value of
    // another kind, such as an int, does not convert to string_view and takes the other branch.
    if constexpr (sizeof...(A) == 1 && (std::is_convertible_v<A, std::string_view> && ...)) {
        RavloSdk::Log(parts...);
    } else {
        // The comma fold appends the pieces from left to right: Line("a:", 5, " b:", true) gives
        // "a:5 b:True".
        std::string s;
        (Put(s, parts), ...);
        RavloSdk::Log(s);
    }
}

// Lets callers pass an empty callback. The call is synchronous, so the callback runs on the
// caller's stack and may re-enter the SDK before the current method returns. The arguments are
// evaluated even when f is empty.
template <class F, class... A>
void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

}  // namespace

// A value outside the named ones prints as its number, so a bad cast still shows up in the log;
// the other ToString overloads keep the same rule.
std::string ToString(BannerType v) { return v == BannerType::Bottom ? "Bottom" : v == BannerType::Top ? "Top" : std::to_string(int(v)); }
// There is no default label, so a compiler can warn when an enumerator is added without a name
// here. Unnamed values drop out of the switch to the numeric form.
std::string ToString(PatchAdType v) {
    switch (v) {
        case PatchAdType::Center: return "Center";
        case PatchAdType::Bottom: return "Bottom";
        case PatchAdType::Custom: return "Custom";
    }
    return std::to_string(int(v));
}
std::string ToString(EventLevel v) {
    const int n = static_cast<int>(v);
    // Levels 0 to 10 get the prefix: 3 gives "Level_3", while 11 gives plain "11".
    return n >= 0 && n <= 10 ? "Level_" + std::to_string(n) : std::to_string(n);
}
std::string ToString(SpecialEventName v) {
    // Order matters: the position in the table is the enum's numeric value minus one. Insert a
    // name here just where the enum gains the matching number.
    static const char* const kNames[] = {"ShareAction", "TutorialFinish", "GameReady",     "ClickVideo",
                                         "TutorialStart", "LoadingFirstFrame", "LevelEnter", "LevelExit",
                                         "LevelLose",   "LevelPass",      "AdPlacementShow", "AdVideoFinish"};
    // This enum is counted from 1, hence the shift: 1 reads kNames[0], "ShareAction", and 12 reads
    // kNames[11], "AdVideoFinish". 0 and 13 fail the range test and print as digits.
    const int n = static_cast<int>(v);
    return n >= 1 && n <= 12 ? kNames[n - 1] : std::to_string(n);
}
std::string ToString(DeviceType v) {
    // Indexed directly by the numeric value, counted from 0, so 2 gives "Android". A new name
    // needs both its place in the table and a higher upper bound below.
    static const char* const kNames[] = {"UnKnown", "Window", "Android", "Ios", "Mac", "Devtools", "Ohos", "OhosPC"};
    const int n = static_cast<int>(v);
    return n >= 0 && n <= 7 ? kNames[n] : std::to_string(n);
}
std::string ToString(NetworkType v) {
    // Also indexed from 0: 0 gives "WIFI", 5 gives "NO" and 6 gives "UnKnown". Keep the order in
    // step with the enum's values.
    static const char* const kNames[] = {"WIFI", "_5G", "_4G", "_3G", "_2G", "NO", "UnKnown"};
    const int n = static_cast<int>(v);
    return n >= 0 && n <= 6 ? kNames[n] : std::to_string(n);
}

void RavloSdkGiftResult::OnGiftResult(bool success, int count, const std::string& productName) {
    // The parentheses are needed because + binds tighter than ?:. Without them a success would log
    // its bare prefix, with no count or product name. This goes to Debug::Log directly, so it does
    // not depend on LOG_MODE.
    engine::Debug::Log((success ? "兑换成功,count=" : "兑换失败,count=") + std::to_string(count) +
                       "，productName=" + productName);
}

void BaseSdk::OnCreate(BaskSdkListener sdkListener) {
    // The listener is stored before the parameterless OnCreate runs, so start-up code there can
    // already use it. Swapping the two lines would leave it unset during creation.
    _sdkListener = std::move(sdkListener);
    OnCreate();
}

RHttpClient& BaseSdk::HttpClient() {
    // Created on the first request and reused afterwards. The check and the creation are not
    // guarded by a lock, so calls must come from one thread.
    if (!_httpClient) {
        RHttpClient* client = RHttpClient::CreateInstance();
        // A scene change destroys ordinary game objects. This keeps the client's object alive
        // across scene loads, so the stored client and requests in progress survive.
        engine::Object::DontDestroyOnLoad(client->gameObject());
        _httpClient = client;
    }
    return *_httpClient;
}

// --- creation and login

void BaseSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action) {
    Line("[BaseSdk] LoginGoogle 空实现 触发成功回调");
    // The device identifier stands in for an account id and "Guest" for the second value. The id
    // therefore names the device, not a Google account. The second callback is not used.
    Call(success, engine::SystemInfo::deviceUniqueIdentifier, std::string("Guest"));
}

void BaseSdk::Login(Action success, Action) {
    Line("[BaseSdk] Login 空实现 触发成功回调");
    // Success is reported before Login returns, so whatever the callback relies on must be set up
    // before the call.
    Call(success);
}

// --- advertisements

void BaseSdk::ShowVideo(const std::string& sceneName, Action, Action fail) {
    Line("[BaseSdk] ShowVideo 空实现！sceneName：", sceneName, " 触发失败回调");
    // With no video to play, the reward path must not run, so the first callback is ignored and
    // the failure one is called. This agrees with HasVideo returning false.
    Call(fail);
}
bool BaseSdk::HasVideo() { Line("[BaseSdk] HasVideo 默认返回:false"); return false; }
bool BaseSdk::IsClickTriggerVideo() { Line("[BaseSdk] IsClickTriggerVideo 默认返回:false"); return false; }
bool BaseSdk::HasInters() { Line("[BaseSdk] HasInters 默认返回:false"); return false; }
// Answers true although HasInters answers false: permission to show is separate from having an ad
// ready, so this result alone does not mean an ad exists.
bool BaseSdk::CanShowInters() { Line("[BaseSdk] CanShowInters 默认返回:true"); return true; }
void BaseSdk::ShowInters(const std::string& scene, Action onClose) {
    Line("[BaseSdk] ShowInters  空实现！ sceneName：", scene);
    Line("[BaseSdk] ShowInters  触发onclose");
    // The close callback runs even though nothing was shown, so a game that waits for the ad to
    // close carries on.
    Call(onClose);
}
void BaseSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    Line("[BaseSdk] ShowInterstitial 空实现！sceneName：", sceneName);
    Line("[BaseSdk] ShowInterstitial  onShow");
    Line("[BaseSdk] ShowInterstitial  onClose");
    // Show comes before close, as with a real ad, so paired work such as pausing and resuming runs
    // in the right order. Both log lines are already written by then, ahead of output from the
    // callbacks.
    Call(onShow);
    Call(onClose);
}
void BaseSdk::ShowBanner(BannerType bannerType) { Line("[BaseSdk] ShowBanner  空实现！ bannerType：", bannerType); }
void BaseSdk::HideBanner() { Line("[BaseSdk] HideBanner  空实现！"); }
bool BaseSdk::HasBigNative() { Line("[BaseSdk] HasBigNative  默认返回:false"); return false; }
void BaseSdk::HideBigNative() { Line("[BaseSdk] HideBigNative  空实现！"); }
void BaseSdk::ShowBigNative(const std::string& scene) { Line("[BaseSdk] ShowBigNative  空实现！scene:", scene, " "); }
bool BaseSdk::HasNative() { Line("[BaseSdk] HasNative  默认返回:false"); return false; }
void BaseSdk::ShowNativeAd(const std::string& scene) { Line("[BaseSdk] showNative 空实现！ scene：", scene); }
void BaseSdk::ShowNativeAd(const std::string& scene, Action onClose) {
    // A callback has no text form of its own, so the two cases are logged separately: a set one
    // prints as its delegate type, an empty one as nothing after the equals sign.
    if (onClose) Line("[BaseSdk] showNative 空实现！ scene：", scene, " onClose=", CallbackText{});
    else Line("[BaseSdk] showNative 空实现！ scene：", scene, " onClose=");
    // Reported as closed at once, so a caller chaining its next step to the close is not left
    // waiting.
    Call(onClose);
}
void BaseSdk::HideNative() { Line("[BaseSdk] HideNative 空实现！"); }
void BaseSdk::ShowFloatIconAd(float posX, float posY) {
    Line("[BaseSdk] ShowFloatIconAd  空实现！posX:", posX, " posY:", posY);
}
void BaseSdk::HideFloatIcon() { Line("[BaseSdk] HideFloatIcon  空实现！"); }
bool BaseSdk::GetTemplateAdFlag() { Line("[BaseSdk] GetTemplateAdFlag  不支持！返回false"); return false; }
void BaseSdk::ShowTemplateAd(const std::string& scene) { Line("[BaseSdk] ShowTemplateAd  空实现！ scene:", scene); }
void BaseSdk::HideTemplateAd() { Line("[BaseSdk] HideTemplateAd  空实现！"); }
bool BaseSdk::GetNativeIconFlag() { Line("[BaseSdk] GetNativeIconFlag 默认返回false"); return false; }
void BaseSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    Line("[BaseSdk] ShowNativeIcon 空实现！scene:", scene, " spx:", spx, "  spy:", spy);
}
void BaseSdk::HideNativeIcon() { Line("[BaseSdk] HideNativeIcon 空实现！"); }
bool BaseSdk::GetNativeIcon2Flag() { Line("[BaseSdk] GetNativeIcon2Flag 默认返回false"); return false; }
void BaseSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
    Line("[BaseSdk] ShowNativeIcon2 空实现！scene:", scene, " spx:", spx, "  spy:", spy);
}
void BaseSdk::HideNativeIcon2() { Line("[BaseSdk] HideNativeIcon2 空实现！"); }
bool BaseSdk::GetBlockFlag() { Line("[BaseSdk] GetBlockFlag 默认返回:false"); return false; }
void BaseSdk::ShowBlock(const std::string& scene) { Line("[BaseSdk] ShowBlock 空实现！ scene：", scene); }
void BaseSdk::HideBlock() { Line("[BaseSdk] HideBlock 空实现！"); }
bool BaseSdk::GetPatchAdFlag() { Line("[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false"); return false; }
// The normalised position and size are logged as given. They are not clamped or checked against a
// range here.
void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                          float widthNormalize, float heightNormalize) {
    Line("[BaseSdk] ShowPatchAd 空实现！ scene：", scene, " type：", type, " xNormalize：", xNormalize,
         " yNormalize：", yNormalize, " widthNormalize：", widthNormalize, " heightNormalize：", heightNormalize);
}
void BaseSdk::HidePatchAd() { Line("[BaseSdk] HidePatchAd 空实现！"); }

// --- exit, review, channel and device information

bool BaseSdk::IsSupportExitRetention() { Line("[BaseSdk] IsSupportExitRetention 不支持！ 返回false"); return false; }
void BaseSdk::PopUpExitRetention() { Line("[BaseSdk] PopUpExitRetention 不支持，空实现！"); }
// Pairs with Exit below, which does have a working default.
bool BaseSdk::HasExit() { Line("[BaseSdk] HasExit 默认返回：true"); return true; }
void BaseSdk::Exit() {
    Line("[BaseSdk] Exit 默认实现 退出应用");
    // Unlike the neighbouring defaults this has a real effect: it asks the application to quit.
    // Save state before calling it.
    engine::Application::Quit();
}
ChannelName BaseSdk::GetChannelName() {
    Line("[BaseSdk] GetChannelName 未实现！  默认返回:Unknown");
    return ChannelName::Unknown;
}
bool BaseSdk::HasGameCounsel() { Line("[BaseSdk] HasGameCounsel  默认返回 false"); return false; }
void BaseSdk::OpenReview() { Line("[BaseSdk] OpenReview 不支持！空实现"); }
void BaseSdk::OpenNativeReview() { Line("[BaseSdk] OpenNativeReview 不支持！空实现"); }
void BaseSdk::OpenStore(const std::string&) { Line("[BaseSdk] OpenStore 不支持！空实现"); }
std::string BaseSdk::GetNetWorkCountryIso() {
    Line("[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown");
    // A fixed word, not a country code. Code that compares the result with ISO codes has to allow
    // for it.
    return "unknown";
}
DeviceType BaseSdk::GetDeviceType() {
    // Stays UnKnown on platforms other than iPhone and Android, such as a desktop run. The enum's
    // desktop names are not produced by this default.
    DeviceType type = DeviceType::UnKnown;
    if (engine::Application::platform == engine::RuntimePlatform::IPhonePlayer) type = DeviceType::Ios;
    else if (engine::Application::platform == engine::RuntimePlatform::Android) type = DeviceType::Android;
    Line("[BaseSdk] GetDeviceType result：", type);
    return type;
}
NetworkType BaseSdk::GetNetworkType() {
    // Two results are possible: NO when offline, and UnKnown when connected by a kind of network
    // that is not determined. To test for a connection, compare with NO and not with WIFI. The
    // offline path returns without a log line.
    if (engine::Reachability::Get() == engine::NetworkReachability::NotReachable) return NetworkType::NO;
    Line("[BaseSdk] GetNetworkType result：", NetworkType::UnKnown);
    return NetworkType::UnKnown;
}
std::string BaseSdk::GetSDKUserID() {
    Line("[BaseSdk] GetSDKUserID=", engine::SystemInfo::deviceUniqueIdentifier);
    // The same device identifier is also returned by GetSdkUID and GetDeviceUniqueID, and passed
    // on by LoginGoogle. Two players sharing a device therefore get the same id.
    return engine::SystemInfo::deviceUniqueIdentifier;
}
std::string BaseSdk::GetSdkUID() {
    Line("[BaseSdk] GetSdkUID=", engine::SystemInfo::deviceUniqueIdentifier);
    return engine::SystemInfo::deviceUniqueIdentifier;
}
std::string BaseSdk::GetSDKUserPicUrl() {
    Line("[BaseSdk] GetSDKUserPicUrl=");
    // An empty string means there is no picture; check for it before starting a download.
    return {};
}
std::string BaseSdk::GetDeviceUniqueID() {
    Line("[BaseSdk] GetDeviceUniqueID=", engine::SystemInfo::deviceUniqueIdentifier);
    return engine::SystemInfo::deviceUniqueIdentifier;
}
engine::Vector2 BaseSdk::GetMiniGameScreenSize() {
    // This is the whole screen, converted from whole numbers to floats. GetSafeArea gives the area
    // to lay out within.
    const engine::Vector2 size(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
    Line("[BaseSdk] GetMiniGameScreenSize=", size);
    return size;
}

// --- recording, customer service, shortcut and common use

bool BaseSdk::CanRecord() { Line("[BaseSdk] CanRecord 不支持！返回false"); return false; }
bool BaseSdk::StartRecord() { Line("[BaseSdk] StartRecord 不支持！返回false"); return false; }
bool BaseSdk::StopRecord() { Line("[BaseSdk] StopRecord 不支持！返回false"); return false; }
float BaseSdk::GetRecordDuration() { Line("[BaseSdk] GetRecordDuration 不支持！返回0"); return 0; }
bool BaseSdk::CanShareRecord() { Line("[BaseSdk] CanShareRecord 不支持！返回false"); return false; }
void BaseSdk::ShareRecord(Action, Fail fail, Action, const std::string& title, const std::vector<std::string>& topics) {
    Line("[BaseSdk] ShareRecord 不支持！触发失败回调，title：", title, "  topics：", topics);
    // The failure callback is the one that runs; the other two are ignored. The reason is a short
    // fixed text for display or logging.
    Call(fail, std::string("no support"));
}
void BaseSdk::ClearRecord() { Line("[BaseSdk] ClearRecord 不支持！模拟空实现"); }
void BaseSdk::OpenCustomerServiceConversation(Action, Action fail) {
    Line("[BaseSdk] OpenCustomerServiceConversation 不支持！触发失败回调");
    // This callback type carries no reason, so the caller learns just that the conversation did
    // not open. HasCustomerServiceConversation gives the same answer in advance.
    Call(fail);
}
bool BaseSdk::HasCustomerServiceConversation() {
    Line("[BaseSdk] HasCustomerServiceConversation 不支持！返回false");
    return false;
}
void BaseSdk::OpenCustomerService(Action, Action fail) {
    Line("[BaseSdk] OpenCustomerService 不支持！触发失败回调");
    Call(fail);
}
bool BaseSdk::HasCustomerService() { Line("[BaseSdk] HasCustomerService 不支持！返回false"); return false; }
bool BaseSdk::IsSupportShortcut() { Line("[BaseSdk] IsSupportShortcut 不支持！返回false"); return false; }
void BaseSdk::CreateShortcut(Action, Action fail) {
    Line("[BaseSdk] CreateShortcut 不支持！ 触发失败回调");
    // IsSupportShortcut returns false to match, so an interface that asks first can hide the
    // button and not reach this failure.
    Call(fail);
}
bool BaseSdk::IsSupportCommonUse() { Line("[BaseSdk] IsSupportCommonUse 不支持！返回false"); return false; }
void BaseSdk::AddCommonUse(Action, Action fail) {
    Line("[BaseSdk] AddCommonUse 不支持！ 触发失败回调");
    Call(fail);
}

// --- gift codes, events and user properties

void BaseSdk::Gift(const std::string& giftCode) { Line("[BaseSdk] Gift 不支持！ giftCode:", giftCode); }
// Gift merely logs the code and reports no result, so this query is the caller's way to learn that
// redeeming is unavailable.
bool BaseSdk::CanGift() { Line("[BaseSdk] CanGift 不支持！ 返回false"); return false; }
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                       EventLevel level) {
    // The event is not sent or queued, so it is lost once the line is written. The value's type
    // picks the DotEvent overload; this one takes text.
    Line("[BaseSdk] DotEvent  未实现！  eventName：", eventName, "  field:", field, " value:", value, " level:", level);
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
    Line("[BaseSdk] DotEvent  未实现！  eventName：", eventName, "  field:", field, " value:", value, " level:", level);
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    // A double matches the int and float overloads equally well and is ambiguous. Pass 1.5f, not
    // 1.5.
    Line("[BaseSdk] DotEvent  未实现！  eventName：", eventName, "  field:", field, " value:", value, " level:", level);
}
void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                       const std::vector<RValue>& keyValues) {
    // The list is printed as JSON in the order given, without checking that names and values pair
    // up.
    Line("[BaseSdk] DoEventMultipleWithLevel  未实现！  eventName：", eventName, "  level:", level,
         " keyValues:", keyValues);
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const std::vector<RValue>& keyValues) {
    Line("[BaseSdk] DoEventMultiple  未实现！  eventName：", eventName, " keyValues:", keyValues);
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Line("[BaseSdk] DoEventMultiple  未实现！  eventName：", eventName, " items:", items, " level:", level);
}
void BaseSdk::SetUserProperty(const std::vector<RValue>& data) {
    // Nothing is kept, so properties set here cannot be read back or sent later.
    Line("[BaseSdk] SetUserProperty  未实现！  data：", data, " ");
}
void BaseSdk::SetUserProperty(const KVItems& items) { Line("[BaseSdk] SetUserProperty  未实现！  items：", items, " "); }
void BaseSdk::TrackUserProperty(const KVItems& items) { Line("[BaseSdk] TrackUserProperty  未实现！  items：", items); }
void BaseSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Line("[BaseSdk] Track  未实现！ eventName：", eventName, " items：", items, " level：", level);
}
void BaseSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
    // The event prints by name through its ToString table: numeric value 7 shows as "LevelEnter".
    Line("[BaseSdk] TrackSpecial  未实现！ eventName：", eventName, " items：", items, " level：", level);
}

// --- sharing, game club, share tasks and ranking

void BaseSdk::Share(const RJsonObject& shareParams, std::function<void(const RJsonObject&)>,
                    std::function<void(int, const std::string&)> fail, Action) {
    Line("[BaseSdk] Share  不支持！ shareParams：", shareParams);
    // Code -1 and a text saying that sharing is not supported. The callback runs before Share
    // returns, and the success callback is not used.
    Call(fail, -1, std::string("不支持分享"));
}
void BaseSdk::OnShareMessage(std::function<RJsonObject(const RJsonObject&)>, std::function<void(const RJsonObject&)>,
                             std::function<void(int, const std::string&)>, Action) {
    // The handlers are discarded without being called, the failure one included, so a caller gets
    // no sign here that registration had no effect.
    Line("[BaseSdk] OnShareMessage 不支持！");
}
void BaseSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action) {
    // The trailing callback is not run, and ShareAppWithQuery and ShareAppWithTask behave alike.
    // Do not make game progress wait for it; Share, by contrast, does report failure.
    Line("[BaseSdk] ShareApp  不支持！ title：", title, " imageUrl：", imageUrl, " imageUrlId:", imageUrlId);
}
void BaseSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    Line("[BaseSdk] SetShareStyle  不支持！ title：", title, " imageUrl：", imageUrl, " imageUrlId:", imageUrlId);
}
void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& query, Action) {
    Line("[BaseSdk] ShareAppWithQuery  不支持！ title：", title, " imageUrl：", imageUrl, " imageUrlId:", imageUrlId,
         " query:", query);
}
void BaseSdk::ShareAppWithTask(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, Action) {
    Line("[BaseSdk] ShareAppWithTask  不支持！");
}
std::shared_ptr<IWXGameClubBtn> BaseSdk::CreateWXGameClubButton(int left, int top, int width, int height,
                                                                const std::string& imageUrl) {
    Line("[BaseSdk] CreateWXGameClubButton  不支持！返回模拟按钮 left：", left, " top：", top, " width:", width,
         " height：", height, " imageUrl：", imageUrl);
    return std::make_shared<SimpleWXGameClubBtn>();
}
void BaseSdk::GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>&,
                                std::function<void(const std::vector<GameClubDataByType>&)>, Fail fail) {
    Line("[BaseSdk] GetWxGameClubData  不支持！默认触发失败回调");
    Call(fail, std::string("no support"));
}
void BaseSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action,
                              Fail fail) {
    Line("[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:", taskId, " fromUid:", fromUid, ",ext:", ext, " ");
    // The wording differs between methods, "not support" here and "no support" in GetRankData, so
    // do not branch on the reason text.
    Call(fail, std::string("not support"));
}
void BaseSdk::GetShareTaskDetail(const std::string& taskId, std::function<void(const std::vector<ShareTaskDetailInfo>&)>,
                                 Fail fail) {
    Line("[BaseSdk] GetShareTaskDetail,taskId:", taskId, "  不支持！ 默认触发失败回调");
    Call(fail, std::string("not support"));
}
void BaseSdk::GetRankData(const RankData&, std::function<void(const std::vector<RankResponseInfo>&)>, Fail fail) {
    Line("[BaseSdk] GetRankData 不支持！ 默认触发失败回调");
    // The query is ignored and the failure callback runs at once, so a ranking screen needs a
    // state for having no data.
    Call(fail, std::string("no support"));
}
void BaseSdk::UploadUserRankData(const UpScore&, Action, Fail fail) {
    Line("[BaseSdk] UploadUserRankData, 不支持！ 默认触发失败回调");
    Call(fail, std::string("no support"));
}

// --- remote configuration, HTTP, toast, cloud archive, game archive, switches, server info

void BaseSdk::RequestRemoteConfig(Fail complete) {
    Line("[BaseSdk] RequestRemoteConfig  不支持！ 返回空");
    // Fail is reused here as a plain callback taking a string, so what arrives is the result and
    // not an error. It is a default-constructed string, delivered before the method returns.
    Call(complete, std::string());
}
// Shares the single request's path, so the log shows RequestRemoteConfig and the callback runs
// once.
void BaseSdk::RequestRemoteConfigMulti(Fail complete) { RequestRemoteConfig(std::move(complete)); }
void BaseSdk::RequestCampaignType(Fail complete) {
    Line("[BaseSdk] RequestCampaignType  不支持！ 返回空");
    Call(complete, std::string());
}
void BaseSdk::RequestAttributionInfo(Fail complete) {
    Line("[BaseSdk] RequestAttributionInfo  不支持！ 返回空");
    Call(complete, std::string());
}
void BaseSdk::HttpPost(const std::string& url, const std::string& data,
                       std::function<void(const HttpPostSuccessResult&)> success, Fail fail, const TextMap& header,
                       int timeOut) {
    // Logged ahead of the request, while the callbacks and data are untouched. The wrappers reduce
    // the body to its size and the headers to their names.
    Line("[BaseSdk] HttpPost url:", url, " data:", BodySize{data}, "  header:", HeaderNames{header});
    // The callbacks are moved into the client and must not be used after this line. The time-out
    // is handed over unchanged, in whatever unit the client takes.
    HttpClient().Post(url, data, std::move(success), std::move(fail), header, timeOut);
}
void BaseSdk::HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, Fail fail,
                      const TextMap& header, int timeOut) {
    Line("[BaseSdk] HttpGet url:", url, " header:", HeaderNames{header});
    HttpClient().Get(url, std::move(success), std::move(fail), header, timeOut);
}
int BaseSdk::ShowToast(const std::string& text, bool, float duration) {
    Line("[BaseSdk] ShowToast text:", text, " duration:", duration);
    // The unnamed bool has no effect in this default. The returned number comes from the toast
    // layer.
    return ToastGUI::Instance()->ShowToast(text, duration);
}
void BaseSdk::CloudArchive_Initialize(Action success, Fail) {
    Line("[BaseSdk] CloudArchive_Initialize  默认初始化成功！");
    // Initialisation succeeds although GetKeys and GetData fail afterwards. Success here does not
    // mean that cloud saves exist, so callers still have to handle those failures.
    Call(success);
}
void BaseSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)>, Fail fail) {
    Line("[BaseSdk] CloudArchive_GetKeys  不支持！触发失败回调");
    Call(fail, std::string("no support"));
}
void BaseSdk::CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)>,
                                   Fail fail) {
    Line("[BaseSdk] CloudArchive_GetData 不支持！ key:", key, " 触发失败回调");
    Call(fail, std::string("no support"));
}
// There is no callback, and the content is not stored. A later CloudArchive_GetData fails, so
// callers must keep their own local copy of the save.
void BaseSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) {
    // The content is a save: its size is enough for a diagnostic line.
    Line("[BaseSdk] CloudArchive_SetData 不支持！ key:", key, " version:", version, " content:", BodySize{content});
}
void BaseSdk::CloudArchive_UploadSync() { Line("[BaseSdk] CloudArchive_UploadSync 不支持！"); }
void BaseSdk::GetGameArchive(std::function<void(const std::string&, bool)>, Fail fail) {
    Line("[BaseSdk] GetGameArchive 不支持！触发失败回调");
    // The success callback, which would have carried the archive, is not run; the caller has to
    // continue from its local data.
    Call(fail, std::string("not support"));
}
void BaseSdk::SyncGameArchive(const std::string&, Action, Fail fail) {
    Line("[BaseSdk] SyncGameArchive 不支持！触发失败回调");
    Call(fail, std::string("not support"));
}
void BaseSdk::ClearGameArchive(Action, Fail fail) {
    Line("[BaseSdk] ClearGameArchive 不支持！触发失败回调");
    Call(fail, std::string("not support"));
}
bool BaseSdk::GetAdSwitchByKey(const std::string& key) {
    Line("[BaseSdk] GetAdSwitchByKey 不支持！ key:", key, " 返回false");
    return false;
}
bool BaseSdk::IsSeaApp() {
    // Held in a variable so that the logged value and the returned one come from a single query.
    const bool sea = CommonTool::IsSeaApp();
    Line("[BaseSdk] IsSeaApp flag = ", sea);
    return sea;
}
void BaseSdk::GetNTP(std::function<void(int64_t)> success, Fail fail) {
    Line("[BaseSdk] GetNTP");
    // Both callbacks are handed over to HttpApi, which decides when and how they run.
    HttpApi::GetNTP(std::move(success), std::move(fail));
}
void BaseSdk::GetIp(Fail success, Fail fail) {
    Line("[BaseSdk] GetIp");
    HttpApi::GetIp(
        [success](const std::string& address) { Call(success, address.empty() ? std::string("127.0.0.1") : address); },
        std::move(fail));
}

// --- more games and side bar

bool BaseSdk::HasMoreGame() { Line("[BaseSdk] HasMoreGame 不支持，返回false"); return false; }
void BaseSdk::OpenMoreGame() { Line("[BaseSdk] OpenMoreGame 默认不实现"); }
bool BaseSdk::GetSpecialGameSwitch() { Line("[BaseSdk] GetSpecialGameSwitch 不支持,返回false"); return false; }
bool BaseSdk::IsEnterFromSidebar() { Line("[BaseSdk] IsEnterFromSidebar 不支持,返回false"); return false; }
bool BaseSdk::IsSupportSidebar() { Line("[BaseSdk] IsSupportSidebar 不支持,返回false"); return false; }
void BaseSdk::NavigateToSidebar(Action, Fail fail) {
    Line("[BaseSdk] NavigateToSidebar 不支持，触发失败回调");
    Call(fail, std::string("not support"));
}

// --- packaged assets, privacy, settings, vibration, feature list, rank lists, asset
// delivery and device information

std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() {
    std::vector<std::string> names;
    // Remembers names already taken, while the vector keeps the order of the listing; a set by
    // itself would return them sorted.
    std::set<std::string> seen;
    for (const std::string& entry : GetAndroidAssetsFiles("aa/Android")) {
        // Accepts both kinds of slash: "a/b/x.bundle" becomes "x.bundle", and an entry without a
        // slash is kept whole. An entry ending in a slash becomes empty and is dropped by the next
        // test.
        const size_t slash = entry.find_last_of("/\\");
        std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
        // The length test has to come first. For a shorter name size() - 7 would wrap round to a
        // huge unsigned value, and compare would throw. The match is case-sensitive, so "x.BUNDLE"
        // is skipped.
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".bundle") != 0) continue;
        // insert copies the name and tells whether it was new; just then is the original moved
        // into the result. "a/x.bundle" and "b/x.bundle" give a single "x.bundle", at the place of
        // the first.
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}
std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string& dir) {
    // Must stay ahead of the Java calls below, since their classes exist on Android alone.
    // Elsewhere the list is empty, and so is that of GetAAAndroidBundleFiles.
    if (engine::Application::platform != engine::RuntimePlatform::Android) return {};
    // Walks from Unity's current activity to the application context and on to its asset manager,
    // which can read the files packed inside the app.
    auto activity = engine::AndroidJavaClass("com.unity3d.player.UnityPlayer")
                        .GetStatic<std::shared_ptr<engine::AndroidJavaObject>>("currentActivity");
    auto context = activity->Call<std::shared_ptr<engine::AndroidJavaObject>>("getApplicationContext");
    auto assets = context->Call<std::shared_ptr<engine::AndroidJavaObject>>("getAssets");
    // Android's list gives the entries directly inside the directory, without descending into
    // subfolders, and names them relative to it.
    return assets->Call<std::vector<std::string>>("list", dir);
}
void BaseSdk::ShowPrivacy() { Line("[BaseSdk] ShowPrivacy 空实现!"); }
void BaseSdk::ShowUserAgreement() { Line("[BaseSdk] ShowUserAgreement 空实现!"); }
void BaseSdk::SetPrivacyConfig(bool, bool, Fail callback) {
    Line("[BaseSdk] SetPrivacyConfig 空实现!");
    // Answers "agreePrivacy" at once without showing a dialog, so a start-up sequence that waits
    // for the answer continues. The two flags are ignored.
    Call(callback, std::string("agreePrivacy"));
}
void BaseSdk::SetPrivacyCompany(const std::string&) { Line("[BaseSdk] SetPrivacyCompany 空实现!"); }
bool BaseSdk::IsEURegion() { Line("[BaseSdk] IsEURegion 不支持! 默认返回false"); return false; }
// The callback is not run, so a caller must not wait for it.
void BaseSdk::GetGameJson(const std::string&, Fail) { Line("[BaseSdk] GetGameJson 空实现!"); }
bool BaseSdk::IsSupportPrivacyBtn() { Line("[BaseSdk] IsSupportPrivacyBtn 不支持! 默认返回false"); return false; }
void BaseSdk::OpenWifiSettings() { Line("[BaseSdk] OpenWifiSettings 空实现!"); }
void BaseSdk::OpenPhoneSettings() { Line("[BaseSdk] OpenPhoneSettings 空实现!"); }
void BaseSdk::PhoneVibrate(const std::string&) { Line("[BaseSdk] Vibrate 空实现!"); }
void BaseSdk::GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)>, Action fail) {
    Line("[BaseSdk] GetFeatureWhitelist 空实现!");
    Call(fail);
}
void BaseSdk::SetImRankData(const ImRankData&, std::function<void(bool, const std::string&)> action) {
    Line("[BaseSdk] SetImRankData 空实现!");
    // One callback serves both outcomes: false with a reason means failure. ShowImRankList answers
    // the same way.
    Call(action, false, std::string("SetImRankData 空实现!"));
}
void BaseSdk::ShowImRankList(const ImRankListInfo&, std::function<void(bool, const std::string&)> action) {
    Line("[BaseSdk] ShowImRankList 空实现!");
    Call(action, false, std::string("ShowImRankList 空实现!"));
}
void BaseSdk::RequestAssetDelivery(const std::string&, DeliveryAction action) {
    Line("[BaseSdk] RequestAssetDelivery 空实现!");
    // The other two overloads end here. The callback gets a default-constructed code and an
    // AssetDeliveryData with its default fields, so it has to cope with a result that describes no
    // pack.
    Call(action, std::string(), AssetDeliveryData());
}
void BaseSdk::RequestAssetDelivery(const std::optional<std::vector<std::string>>& packNames, DeliveryAction action) {
    // An absent list is passed on as an empty pack name. A list that is empty or holds just blank
    // names ends the same way, because nothing gets joined.
    if (!packNames) {
        RequestAssetDelivery(std::string(), std::move(action));
        return;
    }
    std::string joined;
    for (const std::string& name : *packNames) {
        // Skips names that are empty or pure whitespace. Names that are kept are not trimmed.
        if (name.find_first_not_of(" \t\r\n\v\f") == std::string::npos) continue;
        // The separator is added just when something has been joined already, so skipped names
        // leave no stray semicolons: "a", " ", "b" gives "a;b".
        if (!joined.empty()) joined += ';';
        joined += name;
    }
    RequestAssetDelivery(joined, std::move(action));
}
void BaseSdk::RequestAssetDelivery(const std::string& packName,
                                   std::function<void(const std::string&, const std::string&)> action) {
    // Adapts the two-string callback by passing on the code and the rawData field. Naming
    // DeliveryAction explicitly selects the overload with the structured result; the lambda keeps
    // its own copy of action, and Call copes if that is empty.
    RequestAssetDelivery(packName, DeliveryAction([action](const std::string& code, const AssetDeliveryData& data) {
                             Call(action, code, data.rawData);
                         }));
}
// No pack is ever delivered by these defaults, so the path is empty; test for that before opening
// files.
std::string BaseSdk::GetAssetPath(const std::string&) { Line("[BaseSdk] GetAssetPath 空实现!"); return {}; }
void BaseSdk::RemovePack(const std::string&) { Line("[BaseSdk] RemovePack 空实现!"); }
void BaseSdk::CancelPack(const std::string&) { Line("[BaseSdk] CancelPack 空实现!"); }
DeviceInfo BaseSdk::GetDeviceInfo() {
    DeviceInfo info;
    // Both spellings of the field are filled with the same device identifier, so readers of either
    // one agree. Change them together. The remaining fields keep their defaults.
    info.GAID = engine::SystemInfo::deviceUniqueIdentifier;
    info.gaid = engine::SystemInfo::deviceUniqueIdentifier;
    Line("[BaseSdk] GetDeviceInfo GAID 默认使用设备唯一标识:", engine::SystemInfo::deviceUniqueIdentifier);
    return info;
}

// --- safe area, reward interstitial, Google Play Games, push, cross promotion, version
// update, subscription messages, feed direct play and mini-game lifecycle

engine::Rect BaseSdk::GetSafeArea() {
    // Read once, so that the logged rectangle is the one returned. The value can change when the
    // screen rotates, so ask again after a rotation.
    const engine::Rect area = engine::Screen::safeArea();
    Line("[BaseSdk] GetSafeArea=", area);
    return area;
}
void BaseSdk::ShowRewardInters(const std::string& sceneName, Action, Action fail) {
    Line("[BaseSdk] ShowRewardInters 空实现！sceneName：", sceneName, " 触发失败回调");
    // As with ShowVideo, the reward callback is left alone and failure is reported at once.
    Call(fail);
}
bool BaseSdk::HasRewardInters() { Line("[BaseSdk] HasRewardInters 默认返回:false"); return false; }
void BaseSdk::LoginGooglePlayGame(std::function<void(const LoginGooglePlayGameResult&)> callback) {
    Line("[BaseSdk] LoginGooglePlayGame 空实现 触发失败回调");
    LoginGooglePlayGameResult r;
    // Success and failure share one callback here, so the receiver has to look at the code. The
    // fields not set below keep their defaults.
    r.code = GooglePlayGameCode::LoginNot;
    r.failMsg = "login no pass";
    Call(callback, r);
}
void BaseSdk::IsAuthenticatedGooglePlayGame(std::function<void(const LoginGooglePlayGameResult&)> callback) {
    Line("[BaseSdk] IsAuthenticatedGooglePlayGame 空实现 触发失败回调");
    LoginGooglePlayGameResult r;
    // A different code from the LoginNot used by the login and snapshot methods. Callers should
    // test for success instead of comparing with one particular failure code.
    r.code = GooglePlayGameCode::LoginAuthFailed;
    r.failMsg = "no login";
    Call(callback, r);
}
void BaseSdk::LoadSnapshot(std::function<void(const LoadSnapshotResult&)> callback) {
    Line("[BaseSdk] LoadSnapshot 空实现 触发失败回调");
    LoadSnapshotResult r;
    // Reported as not logged in, with the snapshot fields left at their defaults; do not treat
    // them as an empty save to load.
    r.code = GooglePlayGameCode::LoginNot;
    r.failMsg = "login no pass";
    Call(callback, r);
}
void BaseSdk::SaveSnapshot(const std::string&, std::function<void(const SaveSnapshotResult&)> callback) {
    Line("[BaseSdk] SaveSnapshot 空实现 触发失败回调");
    SaveSnapshotResult r;
    // Nothing has been written when this arrives. The first argument is discarded, so the caller
    // must keep its data.
    r.code = GooglePlayGameCode::LoginNot;
    r.failMsg = "login no pass";
    Call(callback, r);
}
void BaseSdk::SubmitScore(const std::string&, int64_t) { Line("[BaseSdk] SubmitScore 空实现"); }
void BaseSdk::ShowLeaderboard(const std::string&) { Line("[BaseSdk] ShowLeaderboard 空实现"); }
void BaseSdk::LoadCurrentPlayerLeaderboardScore(const std::string&, LeaderboardTimeSpan, LeaderboardCollection,
                                                std::function<void(const CurrentPlayerLeaderboardScoreLoadResult&)>) {
    // The callback is not run, unlike in the snapshot methods above; LoadTopScores behaves the
    // same. A loading indicator that waits for the answer would stay on screen.
    Line("[BaseSdk] LoadCurrentPlayerLeaderboardScore 空实现");
}
void BaseSdk::LoadTopScores(const std::string&, LeaderboardTimeSpan, LeaderboardCollection, int, bool,
                            std::function<void(const TopScoresLoadResult&)>) {
    Line("[BaseSdk] LoadTopScores 空实现");
}
void BaseSdk::ShowAchievements() { Line("[BaseSdk] ShowAchievements 空实现"); }
void BaseSdk::UnlockAchievement(const std::string&) { Line("[BaseSdk] UnlockAchievement 空实现"); }
void BaseSdk::IncrementAchievement(const std::string&, int) { Line("[BaseSdk] IncrementAchievement 空实现"); }
bool BaseSdk::IsRequirePushPermission() { Line("[BaseSdk] IsRequirePushPermission 空实现"); return false; }
void BaseSdk::OpenPush() { Line("[BaseSdk] OpenPush 空实现"); }
std::string BaseSdk::GetPushRewardMessage(const std::string&) { Line("[BaseSdk] GetPushRewardMessage 空实现"); return {}; }
std::vector<CrossInfo> BaseSdk::GetCrossList(const std::string&, int) { Line("[BaseSdk] GetCrossList 空实现"); return {}; }
void BaseSdk::CrossAction(CrossActionType, const CrossInfo&, const std::string&) { Line("[BaseSdk] CrossAction 空实现"); }
std::string BaseSdk::GetCrossRewardMessage(const std::string&) { Line("[BaseSdk] GetCrossRewardMessage 空实现"); return {}; }
// Always false here, which keeps callers away from StartUpdateNewVersion, where the default does
// nothing but log.
bool BaseSdk::IsAvailableNewVersion() { Line("[BaseSdk] IsAvailableNewVersion 空实现"); return false; }
void BaseSdk::StartUpdateNewVersion() { Line("[BaseSdk] StartUpdateNewVersion 空实现"); }
void BaseSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds, std::function<void(const TextMap&)>,
                                      std::function<void(int, const std::string&)>) {
    // The template ids print as a JSON array. Neither callback runs, so the player's choice stays
    // unknown to the caller.
    Line("[BaseSdk] RequestSubscribeMessage 空实现 tmplIds=", tmplIds);
}
std::shared_ptr<FeedDirectPlayInfo> BaseSdk::GetLaunchInfoForFeedDirectPlay() {
    Line("[BaseSdk] GetLaunchInfoForFeedDirectPlay 空实现");
    // Null means that there is no such launch information; check the pointer before reading from
    // it.
    return nullptr;
}
void BaseSdk::ReportGameReadyForFeedDirectPlay(int64_t) { Line("[BaseSdk] ReportGameReadyForFeedDirectPlay 空实现"); }
void BaseSdk::CheckSubscribeStatusForFeedDirectPlay(FeedDirectPlayInfo::GameScene, bool, std::function<void(bool)>,
                                                    FeedFail) {
    // Neither the result nor the failure callback is run, and the request and store methods that
    // follow are equally silent. Treat a missing answer as no subscription.
    Line("[BaseSdk] CheckSubscribeStatusForFeedDirectPlay 空实现");
}
void BaseSdk::RequestSubscribeForFeedDirectPlay(FeedDirectPlayInfo::GameScene, const std::vector<std::string>&, bool,
                                                std::function<void(bool)>, FeedFail) {
    Line("[BaseSdk] RequestSubscribeForFeedDirectPlay 空实现");
}
void BaseSdk::StoreFeedDataForFeedDirectPlay(FeedDirectPlayInfo::GameScene, const std::string&, int,
                                             const std::string&, const std::string&, const std::string&,
                                             const std::string&, Action, FeedFail) {
    Line("[BaseSdk] StoreFeedDataForFeedDirectPlay 空实现");
}
void BaseSdk::SetInOutCallback(Fail) { Line("[BaseSdk] SetInOutCallback 空实现"); }
std::optional<RJsonObject> BaseSdk::GetLaunchOptionsSync() {
    Line("[BaseSdk] GetLaunchOptionsSync 空实现");
    // No value at all, as opposed to an object without entries, so callers must check before
    // reading the options.
    return std::nullopt;
}
// The handler is not kept, so it will not fire when the game returns to the front. The same goes
// for OnMiniGameHide; do not rely on the pair for pausing or saving.
void BaseSdk::OnMiniGameShow(std::function<void(const RJsonObject&)>) { Line("[BaseSdk] OnMiniGameShow 空实现"); }
void BaseSdk::OnMiniGameHide(std::function<void(const RJsonObject&)>) { Line("[BaseSdk] OnMiniGameHide 空实现"); }

}  // namespace Ravlo
