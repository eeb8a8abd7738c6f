#include "platform/sdk/BaseSdk.h"

#include "platform/sdk/RavloSdk.h"

namespace Ravlo {

void BaseSdk::InitSdk(std::function<void()> success, std::function<void()>) {
    RavloSdk::Log("[BaseSdk] InitSdk 空实现 触发成功回调");
    if (success) success();
}

void BaseSdk::Login(std::function<void()> success, std::function<void()>) {
    RavloSdk::Log("[BaseSdk] Login 空实现 触发成功回调");
    if (success) success();
}

bool BaseSdk::HasVideo() {
    RavloSdk::Log("[BaseSdk] HasVideo 默认返回:false");
    return false;
}

void BaseSdk::ShowVideo(const std::string& scene, std::function<void()>, std::function<void()> fail) {
    RavloSdk::Log("[BaseSdk] ShowVideo 空实现！sceneName：" + scene + " 触发失败回调");
    if (fail) fail();
}

bool BaseSdk::HasInters() {
    RavloSdk::Log("[BaseSdk] HasInters 默认返回:false");
    return false;
}

void BaseSdk::ShowInters(const std::string& scene, std::function<void()> onClose) {
    RavloSdk::Log("[BaseSdk] ShowInters  空实现！ sceneName：" + scene);
    RavloSdk::Log("[BaseSdk] ShowInters  触发onclose");
    if (onClose) onClose();
}

void BaseSdk::ShowBanner(BannerType bannerType) {
    RavloSdk::Log("[BaseSdk] ShowBanner  空实现！ bannerType：" +
                  std::string(bannerType == BannerType::Bottom ? "Bottom" : "Top"));
}

void BaseSdk::HideBanner() {
    RavloSdk::Log("[BaseSdk] HideBanner  空实现！");
}

void BaseSdk::CloudArchive_Initialize(std::function<void()> success, Fail) {
    RavloSdk::Log("[BaseSdk] CloudArchive_Initialize  默认初始化成功！");
    if (success) success();
}

void BaseSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)>, Fail fail) {
    RavloSdk::Log("[BaseSdk] CloudArchive_GetKeys  不支持！触发失败回调");
    if (fail) fail("no support");
}

void BaseSdk::CloudArchive_GetData(const std::string& key,
                                   std::function<void(const CloudArchiveGetDateResult&)>, Fail fail) {
    RavloSdk::Log("[BaseSdk] CloudArchive_GetData 不支持！ key:" + key + " 触发失败回调");
    if (fail) fail("no support");
}

void BaseSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) {
    // The content is a save; its size is enough for a diagnostic line.
    RavloSdk::Log("[BaseSdk] CloudArchive_SetData 不支持！ key:" + key + " version:" +
                  std::to_string(version) + " content:<" + std::to_string(content.size()) + " bytes>");
}

void BaseSdk::CloudArchive_UploadSync() {
    RavloSdk::Log("[BaseSdk] CloudArchive_UploadSync 不支持！");
}

}  // namespace Ravlo
