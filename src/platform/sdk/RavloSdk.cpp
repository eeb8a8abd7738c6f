/*
 * Creates the single RavloSdk on first request and routes calls either to the channel's adapter or
 * to the on-device archive. Instance stores the object and then runs Init, which starts the local
 * archive if the channel needs it, looks for the debug marker, and builds the adapter from the
 * registered factories. Factories must therefore be registered before the first Instance call.
 * Archive operations check the channel on each call, while the other forwarded operations depend
 * on _sdk alone.
 */
#include "platform/sdk/RavloSdk.h"

#include <filesystem>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/DemoSdk.h"
#include "platform/sdk/LocalHostCloudArchiveServer.h"

namespace Ravlo {

namespace {

// Recursive because Instance holds it while Init runs: an adapter that calls Instance from its
// OnCreate locks it again on the same thread, which would deadlock with a plain mutex.
std::recursive_mutex& InstanceLock() {
    static std::recursive_mutex m;
    return m;
}
std::unique_ptr<RavloSdk>& Slot() {
    static std::unique_ptr<RavloSdk> s;
    return s;
}
// A function-local static is built at first use, so registration works even from another file's
// static initialiser.
std::map<AppChannel, RavloSdk::SdkFactory>& Factories() {
    static std::map<AppChannel, RavloSdk::SdkFactory> f;
    return f;
}

// Channels whose SDK keeps a cloud archive of its own.
bool ChannelHasCloudArchive(AppChannel c) {
    switch (c) {
        case AppChannel::WeChat_RSDK:
        case AppChannel::Vivo_RSDK:
        case AppChannel::Oppo_RSDK:
        case AppChannel::Douyin_RSDK_Android:
        case AppChannel::Douyin_RSDK_IOS:
        case AppChannel::Kuaishou_RSDK_Android:
        case AppChannel::Kuaishou_RSDK:
        case AppChannel::Huawei_RSDK:
        case AppChannel::Bilibili_RSDK:
        case AppChannel::Honor_RSDK:
        case AppChannel::TikTok_RSDK:
            return true;
        // A channel not listed above gets the local archive, and its adapter's CloudArchive
        // operations are not called. A new channel with its own archive has to be added to the
        // list.
        default:
            return false;
    }
}

}  // namespace

RavloSdk* RavloSdk::Instance() {
    std::lock_guard lock(InstanceLock());
    auto& slot = Slot();
    if (!slot) {
        // The slot is filled before Init runs, so a nested Instance call gets this same object
        // instead of building a second one.
        slot.reset(new RavloSdk());
        slot->Init();
    }
    return slot.get();
}

bool RavloSdk::HasInstance() {
    std::lock_guard lock(InstanceLock());
    return Slot() != nullptr;
}

// Destroys the facade together with its adapter, so pointers kept from Instance or Sdk dangle
// afterwards. The next Instance runs Init again; registered factories and LOG_MODE survive because
// they live outside the object.
void RavloSdk::SetInstanceNull() {
    std::lock_guard lock(InstanceLock());
    Slot().reset();
}

void RavloSdk::RegisterSdk(AppChannel channel, SdkFactory factory) {
    if (!factory) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'factory')");
    // Registering a channel again replaces its earlier factory.
    Factories()[channel] = std::move(factory);
}

void RavloSdk::ClearRegisteredSdks() {
    Factories().clear();
}

void RavloSdk::Log(std::string_view text) {
    if (LOG_MODE) engine::Debug::LogJoined({"[RAVLO_ENGINE] ", text});
}

void RavloSdk::TryOpenDebugMode() {
    if (engine::Application::platform != engine::RuntimePlatform::Android) return;
    namespace fs = std::filesystem;
    const fs::path data = engine::Application::persistentDataPath();
    // With an error code, exists answers false for a folder that can't be read instead of
    // throwing.
    std::error_code ec;
    bool found = false;
    // Four parents up: only when there are four (never the file-system root in their place).
    fs::path up = data;
    int parents = 0;
    // From /storage/emulated/0/Android/data/app/files the four steps reach app, data, Android and
    // 0, leaving /storage/emulated/0. From /a/b/c the loop stops at the root after three steps, so
    // no parent is searched.
    while (parents < 4 && up.has_relative_path() && up.has_parent_path() && up.parent_path() != up) {
        up = up.parent_path();
        ++parents;
    }
    // /a/b/c/d does make four steps but ends on the root, which the second test rejects. The
    // marker begins with a slash, so it is appended as text: joining it with the path operator
    // would discard the folder.
    if (parents == 4 && up.has_relative_path()) found = fs::exists(up.string() + kDebugMarker, ec);
    // The lookup stands before `|| found`, so an earlier hit is kept whatever this one returns.
    found = fs::exists(data.string() + kDebugMarker, ec) || found;
    if (found) {
        // Written straight to the engine log, since Log would still be silent at this point.
        engine::Debug::Log("发现ravlosdk_debug.bin or ravlosdk_debug.txt 开启动态调试模式");
        LOG_MODE = true;
    }
}

Ravlo::RHttpClient& RavloSdk::HttpClient() {
    if (!_httpClient) {
        Ravlo::RHttpClient* client = Ravlo::RHttpClient::CreateInstance();
        engine::Object::DontDestroyOnLoad(client->gameObject());
        _httpClient = client;
    }
    return *_httpClient;
}

void RavloSdk::HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, Fail fail,
                       const std::map<std::string, std::string>& header, int timeOut) {
    // _sdk is set once Init has finished, so the facade's own client serves requests made earlier,
    // for instance from inside a factory.
    if (_sdk) _sdk->HttpGet(url, std::move(success), std::move(fail), header, timeOut);
    else HttpClient().Get(url, std::move(success), std::move(fail), header, timeOut);
}

bool RavloSdk::UseLocalHostCloudArchiveServer() {
    return !ChannelHasCloudArchive(AppConfig::CHANNEL());
}

void RavloSdk::InitSdk(std::function<void()> success, std::function<void()> fail) {
    if (_sdk) _sdk->InitSdk(std::move(success), std::move(fail));
}

void RavloSdk::Login(std::function<void()> success, std::function<void()> fail) {
    if (_sdk) _sdk->Login(std::move(success), std::move(fail));
}

bool RavloSdk::GetVideoFlag() {
    return _sdk && _sdk->HasVideo();
}

void RavloSdk::ShowVideo(const std::string& sceneName, std::function<void()> success, std::function<void()> fail) {
    _videoSuccess = success;
    _videoFail = fail;
    if (_sdk) _sdk->ShowVideo(sceneName, std::move(success), std::move(fail));
}

bool RavloSdk::GetIntersFlag() {
    return _sdk && _sdk->HasInters();
}

void RavloSdk::ShowInters(const std::string& sceneName, std::function<void()> onClose) {
    _intersClose = onClose;
    if (_sdk) _sdk->ShowInters(sceneName, std::move(onClose));
}

void RavloSdk::ShowBanner(BannerType bannerType) {
    if (_sdk) _sdk->ShowBanner(bannerType);
}

void RavloSdk::HideBanner() {
    if (_sdk) _sdk->HideBanner();
}

void RavloSdk::Init() {
    if (UseLocalHostCloudArchiveServer()) {
        Log("[RavloSdk] 渠道：" + ToString(AppConfig::CHANNEL()) + " 不支持云存档功能改用本地云存档服务器");
        // Called for its effect of starting the archive before an adapter exists; the returned
        // reference isn't needed.
        LocalServer();
    }
    // Runs before the factory, so the adapter can already log while it is being built.
    TryOpenDebugMode();
    auto it = Factories().find(AppConfig::CHANNEL());
    if (it != Factories().end()) _sdk = it->second();
    // Covers both an unregistered channel and a factory that returned null, so _sdk is non-null
    // from here on.
    if (!_sdk) _sdk = std::make_unique<DemoSdk>();
    // Comes last because OnCreate may call back through Instance, and by now _sdk is in place to
    // answer.
    _sdk->OnCreate(BaskSdkListener(std::make_shared<RavloSdkGiftResult>()));
}

LocalHostCloudArchiveServer& RavloSdk::LocalServer() {
    // The handle test makes StartServer run once per server object rather than on each archive
    // call.
    if (!_localHostCloudArchiveServer) {
        _localHostCloudArchiveServer = &LocalHostCloudArchiveServer::Instance();
        _localHostCloudArchiveServer->StartServer(30);
    }
    return *_localHostCloudArchiveServer;
}

void RavloSdk::CloudArchive_Initialize(std::function<void()> success, Fail fail) {
    if (UseLocalHostCloudArchiveServer()) {
        // Runs before this method returns, so the caller's state must be ready beforehand. The
        // test matters because calling an empty std::function throws.
        if (success) success();
        return;
    }
    if (_sdk) _sdk->CloudArchive_Initialize(std::move(success), std::move(fail));
}

void RavloSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                                    Fail fail) {
    if (UseLocalHostCloudArchiveServer()) {
        LocalServer().GetKeys(success, fail);
        return;
    }
    if (_sdk) _sdk->CloudArchive_GetKeys(std::move(success), std::move(fail));
}

void RavloSdk::CloudArchive_GetData(const std::string& key,
                                    std::function<void(const CloudArchiveGetDateResult&)> success,
                                    Fail fail) {
    if (UseLocalHostCloudArchiveServer()) {
        LocalServer().GetData(key, success, fail);
        return;
    }
    if (_sdk) _sdk->CloudArchive_GetData(key, std::move(success), std::move(fail));
}

void RavloSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) {
    if (UseLocalHostCloudArchiveServer()) {
        LocalServer().SetData(key, version, content);
        return;
    }
    if (_sdk) _sdk->CloudArchive_SetData(key, version, content);
}

void RavloSdk::CloudArchive_UploadSync() {
    if (UseLocalHostCloudArchiveServer()) {
        auto& server = LocalServer();
        // Saving comes first: if it throws, Modify keeps its value instead of being cleared for
        // data that wasn't written.
        server.SaveCloudToPlayerPrefs();
        server.Modify = false;
        return;
    }
    if (_sdk) _sdk->CloudArchive_UploadSync();
}

}  // namespace Ravlo
