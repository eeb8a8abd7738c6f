#pragma once
#include <cstdint>

#include "engine/text/Enum.h"

namespace Tolvern {

// How a rewarded or interstitial video ended.
enum class ApplovinRewardEndState : std::int32_t {
    Watched = 0,
    Clicked = 1,
    Canceled = 2,
};
// Names for logs.
TOLVERN_ENUM(ApplovinRewardEndState, Watched, Clicked, Canceled)

}  // namespace Tolvern
