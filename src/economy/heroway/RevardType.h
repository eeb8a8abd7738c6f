#pragma once

namespace Tolvern {

// What a hero-way item gives when it is claimed.
enum class RevardType { MONEY = 0, TOKEN = 1, LOOTBOX = 2, LOOTBOX_CLOTH = 3, CARDS = 4, GUN = 5 };

}  // namespace Tolvern
