#pragma once
// Where a locked item is found (shown on a locked skin slot or weapon card).
#include <cstdint>

#include "engine/text/Enum.h"

namespace Tolvern {

enum class OpenPlace : std::int32_t { SkinBox = 0, HeroWay = 1, LootBox = 2 };
TOLVERN_ENUM(OpenPlace, SkinBox, HeroWay, LootBox)

}  // namespace Tolvern
