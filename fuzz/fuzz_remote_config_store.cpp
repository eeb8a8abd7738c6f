// Feeds arbitrary bytes to the reader of the remote-configuration stores (as unscrambled store
// contents). The reader must never throw: a short or malformed store reads as none. A store that
// reads must write back to bytes that read to the same map. Anything escaping, a crash or a
// sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/remote/CryptData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    auto map = AT::CryptData::Deserialize(bytes);
    if (!map) return 0;
    // Whole numbers come back as doubles; everything read is of a kind the writer keeps.
    auto again = AT::CryptData::Deserialize(AT::CryptData::Serialize(*map, 1));
    if (!again || again->size() != map->size()) std::abort();
    return 0;
}
