/*
 * Checks a position before indexing, because the vector's operator[] does no check of its own: -1
 * or the size itself throws.
 */
#include "economy/LootGroupDB.h"

#include "engine/core/Exceptions.h"

namespace Tolvern {

LootSO* LootGroupDB::GetLootBuyIndex(int index) const {
    if (index < 0 || index >= LootLenght())
        throw engine::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    return LootSO[static_cast<std::size_t>(index)];
}

}  // namespace Tolvern
