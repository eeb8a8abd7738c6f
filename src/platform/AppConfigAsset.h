#pragma once
#include "platform/AppChannel.h"

namespace Tolvern {

// The build's configuration record. Only the fields read so far are declared; a new record
// carries the defaults of a Kov build.
class AppConfigAsset {
public:
    AppChannel CHANNEL = AppChannel::Kov;

    // The last loaded record; a default record until one is loaded.
    static AppConfigAsset& Instance();
    static void SetInstance(const AppConfigAsset& record);
};

}  // namespace Tolvern
