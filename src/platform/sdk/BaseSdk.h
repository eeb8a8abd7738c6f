#pragma once
// The channel adapter base. Only the cloud-archive operations are here so far; their defaults
// are the refusals of a channel without an archive of its own.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/CloudArchiveRecords.h"

namespace Ravlo {

enum class BannerType { Bottom = 0, Top = 1 };

class BaseSdk {
public:
    using Fail = std::function<void(const std::string&)>;
    virtual ~BaseSdk() = default;

    // A channel without its own start-up succeeds at once.
    virtual void InitSdk(std::function<void()> success, std::function<void()> fail);
    virtual void Login(std::function<void()> success, std::function<void()> fail);

    // Rewarded videos: the base has none, and a show fails at once.
    virtual bool HasVideo();
    virtual void ShowVideo(const std::string& scene, std::function<void()> success, std::function<void()> fail);
    virtual bool HasInters();
    virtual void ShowInters(const std::string& scene, std::function<void()> onClose);
    virtual void ShowBanner(BannerType bannerType);
    virtual void HideBanner();

    virtual void CloudArchive_Initialize(std::function<void()> success, Fail fail);
    virtual void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                                      Fail fail);
    virtual void CloudArchive_GetData(const std::string& key,
                                      std::function<void(const CloudArchiveGetDateResult&)> success,
                                      Fail fail);
    virtual void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
    virtual void CloudArchive_UploadSync();
};

}  // namespace Ravlo
