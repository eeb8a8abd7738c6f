#pragma once
// Shared pieces of the collections: the "modified during enumeration" guard and the key
// messages the runtime uses.
#include <cstdint>

#include "engine/core/Exceptions.h"

namespace engine::collections_detail {

inline constexpr const char* kModifiedMessage =
    "Collection was modified; enumeration operation may not execute.";

// Throws when the collection's version moved since the enumerator was made.
inline void CheckVersion(uint64_t expected, uint64_t actual) {
    if (expected != actual) throw InvalidOperationException(kModifiedMessage);
}

}  // namespace engine::collections_detail
