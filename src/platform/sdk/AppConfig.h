#pragma once
// The build's configuration as the rest of the program reads it. Only the channel is held
// here so far; it is settable so that tests can run as another channel's build.
#include "platform/sdk/AppChannel.h"

namespace Ravlo {

class AppConfig {
public:
    static inline AppChannel CHANNEL = AppChannel::Kov;
};

}  // namespace Ravlo
