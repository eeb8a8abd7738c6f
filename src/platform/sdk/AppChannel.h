#pragma once
// The publishing channel a build is made for.
#include <string>

namespace Ravlo {

enum class AppChannel : int {
    Unknown = 0,
    Kov = 1,
    Google = 2,
    IOSInland = 3,
    IOSOverseas = 4,
    ByteDanceMiniGame = 5,
    Test = 6,
    WeChat = 7,
    ByteDanceMiniGameIOS = 8,
    OppoMini = 9,
    VivoMini = 10,
    LodGoogle = 11,
    WeChat_ASC = 12,
    Vivo_ASC = 13,
    Oppo_ASC = 14,
    WeChat_RSDK = 15,
    Vivo_RSDK = 16,
    Oppo_RSDK = 17,
    Douyin_RSDK_Android = 18,
    Douyin_RSDK_IOS = 19,
    IOS_Pemb_China = 20,
    IOS_Pemb_Sea = 21,
    Android_Light = 22,
    Kuaishou_RSDK_Android = 23,
    Huawei_RSDK = 24,
    Bilibili_RSDK = 25,
    Kuaishou_RSDK = 26,
    OpenHarmony_Light = 27,
    Google_Log_SDK = 28,
    EasySdk = 29,
    Honor_RSDK = 30,
    TikTok_RSDK = 31,
};

// The enumerator name, as log lines write a channel; the number for values outside the set.
std::string ToString(AppChannel channel);

}  // namespace Ravlo
