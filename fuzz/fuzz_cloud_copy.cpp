// The cloud copy as the mirror reads it back: text cut into pieces, pieces joined, the join
// read as a copy. The first byte picks the piece length. Checks: the pieces join back to the
// text and respect the length in UTF-16 units; a copy that reads must write a text that reads
// again to the same copy (otherwise the next load would refuse what this run saved).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "saves/CloudDataJson.h"
#include "saves/RemoteDataController.h"

using Tolvern::Saves::CloudDataJson;
using Tolvern::Saves::RemoteDataController;

namespace {

size_t Utf16Units(const std::string& s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > s.size()) len = 1;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t units = 2 + data[0] % 63;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string joined;
    for (const std::string& piece : RemoteDataController::SplitPieces(text, units)) {
        if (Utf16Units(piece) > units) std::abort();
        joined += piece;
    }
    if (joined != text) std::abort();

    auto copy = CloudDataJson::Parse(joined);
    if (!copy) return 0;
    const std::string written = copy->ToJson();
    auto again = CloudDataJson::Parse(written);
    if (!again || again->ToJson() != written) std::abort();
    return 0;
}
