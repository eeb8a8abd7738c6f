#pragma once
// The build's configuration record: its channel, identity and the identifiers the channel
// adapters hand to their platforms. One record per build, shipped as the resource
// "RavloEngineTool_AppConfig" (data/platform/RavloEngineTool_AppConfig.json) and read-only at
// run time.
//
// The access tokens and the AES key of the reporting services are never part of the shipped
// record: they ship empty and are read from the JSON file that $TOLVERN_SDK_SECRETS names (a
// file kept outside the repository, with any of those six field names as keys). A value for
// them in the shipped record is ignored with a warning. Nothing writes them to the log.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/AppChannel.h"
#include "platform/sdk/BuildType.h"

namespace Ravlo {

class AppConfigAsset {
public:
    static constexpr const char* kResourceName = "RavloEngineTool_AppConfig";
    static constexpr const char* kDataFile = "platform/RavloEngineTool_AppConfig.json";
    static constexpr const char* kSecretsVariable = "TOLVERN_SDK_SECRETS";

    AppChannel CHANNEL = AppChannel::Kov;
    std::string VERSION = "1.0.0";
    BuildType BUILD_TYPE = BuildType::Release;
    std::string BUILD_DATE_TIME = "230830";
    int32_t BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
    int32_t DOUYIN_RSDK_CHANNEL_ID = -1;
    int32_t KUAISHOU_RSDK_CHANNEL_ID = -1;
    std::string KUAISHOU_APP_ID;
    bool KUAISHOU_GE_IS_ON = true;
    std::string KUAISHOU_GE_ACCESS_TOKEN;
    int32_t KUAISHOU_GE_VERSION = 1;
    bool BYTE_DANCE_GE_IS_ON = true;
    std::string BYTE_DANCE_GE_ACCESS_TOKEN;
    std::string BYTE_DANCE_GE_AES_KEY;
    int32_t BYTE_DANCE_GE_VERSION = 0;
    int32_t HUAWEI_RSDK_CHANNEL_ID = -1;
    std::string HUAWEI_RSDK_VERSION_NAME;
    std::string HUAWEI_APP_ID;
    std::string HUAWEI_KUAIGAME_GE_ACCESS_TOKEN;
    int32_t HUAWEI_KUAIGAME_GE_VERSION = 1;
    bool HUAWEI_KUAIGAME_GE_IS_ON = false;
    int32_t WX_RSDK_CHANNEL_ID = -1;
    int32_t VIVO_RSDK_CHANNEL_ID = -1;
    int32_t OPPO_RSDK_CHANNEL_ID = -1;
    int32_t BILIBILI_RSDK_CHANNEL_ID = -1;
    int32_t HONOR_RSDK_CHANNEL_ID = -1;
    std::string HONOR_RSDK_VERSION_NAME;
    std::string HONOR_PRIVACY_COMPANY = "RV";
    int32_t TIKTOK_RSDK_CHANNEL_ID = -1;
    std::string BILIBILI_GE_ACCESS_TOKEN;
    int32_t BILIBILI_GE_VERSION = 1;
    bool BILIBILI_GE_IS_ON = false;
    std::string WX_GE_ACCESS_TOKEN;
    int32_t WX_GE_VERSION = 1;
    bool WX_GE_IS_ON = false;
    bool WX_EAS_IS_ON = false;

    // The record the resource lookup holds (loaded at the first call after an engine reset).
    // A record that cannot be read is logged once, naming the file and the reason, and a new
    // record's defaults stand in for it.
    static const AppConfigAsset& Instance();

    // Reads a record from its JSON text. Keys are the field names; missing keys keep the
    // defaults, unknown keys are ignored; malformed JSON or a value of the wrong type throws
    // std::runtime_error naming the field. The secret fields are not taken from `json`.
    static AppConfigAsset FromJson(std::string_view json);
    // Fills the secret fields from the JSON text of the secrets file.
    void ApplySecrets(std::string_view json);

    // Registers the resource with the engine's resource lookup (the game's set-up).
    static void Register();

    // Tests only: runs the rest of the test as a build of `channel`. The engine's reset drops
    // the loaded record, so the next test reads the shipped one again.
    static void SetChannelForTests(AppChannel channel);

private:
    static std::shared_ptr<AppConfigAsset> Load();
    static AppConfigAsset& Mutable();
    // The last record loaded.
    static inline std::shared_ptr<AppConfigAsset> _instance;
};

}  // namespace Ravlo
