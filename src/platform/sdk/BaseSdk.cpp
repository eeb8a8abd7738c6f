#include "platform/sdk/BaseSdk.h"

#include "platform/sdk/RavloSdk.h"

namespace Ravlo {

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
