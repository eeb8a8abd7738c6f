/*
 * Turns a channel into text through a name table; the configuration reader compares names in a
 * record against the same text.
 */
#include "platform/sdk/AppChannel.h"

namespace Ravlo {

std::string ToString(AppChannel channel) {
    // Indexed by the enumerator's value, so the order must follow AppChannel: LodGoogle is 11.
    static const char* const kNames[] = {
        "Unknown",
        "Kov",
        "Google",
        "IOSInland",
        "IOSOverseas",
        "ByteDanceMiniGame",
        "Test",
        "WeChat",
        "ByteDanceMiniGameIOS",
        "OppoMini",
        "VivoMini",
        "LodGoogle",
        "WeChat_ASC",
        "Vivo_ASC",
        "Oppo_ASC",
        "WeChat_RSDK",
        "Vivo_RSDK",
        "Oppo_RSDK",
        "Douyin_RSDK_Android",
        "Douyin_RSDK_IOS",
        "IOS_Pemb_China",
        "IOS_Pemb_Sea",
        "Android_Light",
        "Kuaishou_RSDK_Android",
        "Huawei_RSDK",
        "Bilibili_RSDK",
        "Kuaishou_RSDK",
        "OpenHarmony_Light",
        "Google_Log_SDK",
        "EasySdk",
        "Honor_RSDK",
        "TikTok_RSDK",
    };
    int v = static_cast<int>(channel);
    // The bound must grow with the table; 40 gives "40".
    return v >= 0 && v < 32 ? kNames[v] : std::to_string(v);
}

}  // namespace Ravlo
