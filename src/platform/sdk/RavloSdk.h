#pragma once
// The single entry point to the publisher SDK. So far it carries the channel's adapter (the
// channel's factory, else the default DemoSdk), the SDK debug log and its switch, the GET the
// server information uses, the operations the channel shell calls and the cloud-archive
// operations, answered by the on-device archive when the channel's SDK has no archive of its
// own, else by the adapter.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/scene/Handle.h"
#include "platform/sdk/AppChannel.h"
#include "platform/sdk/BaseSdk.h"
#include "platform/sdk/CloudArchiveRecords.h"
#include "platform/sdk/HttpGetSuccessResult.h"
#include "platform/sdk/LocalHostCloudArchiveServer.h"
#include "platform/sdk/RHttpClient.h"

namespace Ravlo {

class RavloSdk {
public:
    using Fail = std::function<void(const std::string&)>;
    using SdkFactory = std::function<std::unique_ptr<BaseSdk>()>;

    static RavloSdk* Instance();
    static bool HasInstance();
    static void SetInstanceNull();
    // Takes effect only before the first Instance. An empty factory is refused.
    static void RegisterSdk(AppChannel channel, SdkFactory factory);
    static void ClearRegisteredSdks();  // tests

    // The SDK layer's debug log: silent unless LOG_MODE is on, then "[RAVLO_ENGINE] " + text.
    static inline bool LOG_MODE = false;
    static void Log(std::string_view text);
    // The debug marker's file name, appended to a folder path as it is.
    static constexpr const char* kDebugMarker = "/ravlosdk_debug.bin";
    // On Android: switches the debug log on for the rest of the run when the marker is in the
    // persistent data folder or in its fourth parent (the shared storage's root on a phone; not
    // looked for when the data folder has fewer than four parents). Start-up runs it once.
    static void TryOpenDebugMode();

    // A GET through the adapter's client (or the facade's own without an adapter).
    void HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, Fail fail,
                 const std::map<std::string, std::string>& header = {}, int timeOut = 0);
    // The facade's own HTTP client, made at first use on an object kept across scene loads.
    Ravlo::RHttpClient& HttpClient();

    // Whether the channel's SDK lacks an archive of its own, so the device keeps it.
    static bool UseLocalHostCloudArchiveServer();

    // Account and advertisements, passed to the channel's adapter.
    void InitSdk(std::function<void()> success, std::function<void()> fail);
    void Login(std::function<void()> success, std::function<void()> fail);
    // Rewarded videos: whether the channel has one ready, and showing one (success when the
    // reward is earned, fail otherwise; without an adapter neither is called).
    bool GetVideoFlag();
    void ShowVideo(const std::string& sceneName, std::function<void()> success, std::function<void()> fail);
    bool GetIntersFlag();
    void ShowInters(const std::string& sceneName, std::function<void()> onClose);
    void ShowBanner(BannerType bannerType);
    void HideBanner();

    void CloudArchive_Initialize(std::function<void()> success, Fail fail);
    void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail);
    void CloudArchive_GetData(const std::string& key,
                              std::function<void(const CloudArchiveGetDateResult&)> success, Fail fail);
    void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
    void CloudArchive_UploadSync();

    BaseSdk* Sdk() const { return _sdk.get(); }

private:
    void Init();
    // The on-device archive, started; one made again after its object was destroyed is started
    // anew, so it answers from what is stored instead of from an empty archive.
    LocalHostCloudArchiveServer& LocalServer();
    std::unique_ptr<BaseSdk> _sdk;
    engine::Handle<Ravlo::RHttpClient> _httpClient;
    std::function<void()> _intersClose;
    std::function<void()> _videoSuccess, _videoFail;
    engine::Handle<LocalHostCloudArchiveServer> _localHostCloudArchiveServer;
};

}  // namespace Ravlo
