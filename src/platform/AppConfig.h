#pragma once
#include "platform/AppConfigAsset.h"

namespace Tolvern {

// Read-only view of the build's configuration record.
class AppConfig {
public:
    AppConfig() = delete;
    static AppChannel CHANNEL() { return AppConfigAsset::Instance().CHANNEL; }
};

}  // namespace Tolvern
