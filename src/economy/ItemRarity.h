#pragma once
// The small enumerations of the loot items: rarity, and the classes a gun's info panel shows.
#include <cstdint>

#include "engine/text/Enum.h"

namespace Tolvern {

// A loot's rarity index uses the same numbers (1 = rare).
enum class ItemRarity : std::int32_t { Common = 0, Rare = 1, Special = 2 };
TOLVERN_ENUM(ItemRarity, Common, Rare, Special)

// Range and accuracy class of a gun.
enum class Strength : std::int32_t { Low = 0, Medium = 1, Hight = 2 };
TOLVERN_ENUM(Strength, Low, Medium, Hight)

// Speed class of a gun.
enum class Speed : std::int32_t { Slow = 0, Medium = 1, Fast = 2 };
TOLVERN_ENUM(Speed, Slow, Medium, Fast)

// What a gun's speed class describes.
enum class SpeedAction : std::int32_t { Reload = 0, Speed = 1 };
TOLVERN_ENUM(SpeedAction, Reload, Speed)

}  // namespace Tolvern
