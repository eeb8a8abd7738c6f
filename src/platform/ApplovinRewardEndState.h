#pragma once
#include <cstdint>

namespace Tolvern {

// How a rewarded or interstitial video ended.
enum class ApplovinRewardEndState : std::int32_t {
    Watched = 0,
    Clicked = 1,
    Canceled = 2,
};

}  // namespace Tolvern
