#pragma once
// Where a locked item can be found; its value name is the localisation suffix of the
// find-in labels.
#include <cstdint>

#include "engine/text/Enum.h"

namespace Tolvern {

enum class OpenPlace : std::int32_t { SkinBox = 0, HeroWay = 1, LootBox = 2 };
TOLVERN_ENUM(OpenPlace, SkinBox, HeroWay, LootBox)

}  // namespace Tolvern
