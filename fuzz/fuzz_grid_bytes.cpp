// The paint grids' byte form as it comes from the network. The first byte picks the grid (the
// 4-bit Bytes2D, or the Int2D of a platform of a fixed size); the rest is the message. A message
// is either taken whole or refused with the grid left exactly as it was; a taken one writes back
// to itself (Bytes2D) or fills every cell with a 4-bit value (Int2D).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/log/Debug.h"
#include "paint/Bytes2D.h"
#include "paint/Int2D.h"

using Tolvern::Paint::Bytes2D;
using Tolvern::Paint::Int2D;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    if (size == 0) return 0;
    const std::vector<uint8_t> message(data + 1, data + size);
    // Small sizes, odd and even cell counts, so both grids take some messages.
    const uint16_t height = 1 + data[0] % 5, width = 1 + (data[0] >> 3) % 6;
    if (data[0] & 0x80) {
        Int2D grid(height, width);
        for (int x = 0; x < height; ++x)
            for (int y = 0; y < width; ++y) grid.Item(x, y, (x * 7 + y * 3) % 16);
        const std::vector<uint8_t> before = grid.Serialize();
        grid.Deserialize(message);
        if (grid.Height() != height || grid.Width() != width) std::abort();
        const std::vector<uint8_t> after = grid.Serialize();
        if (after == before) return 0;
        for (int32_t cell : grid.Cells())
            if (cell < 0 || cell > 15) std::abort();
        // Taken: the cells are the message's (an odd count's unused half byte is not kept).
        if (after.size() != message.size()) std::abort();
        for (size_t i = 0; i + 1 < after.size(); ++i)
            if (after[i] != message[i]) std::abort();
    } else {
        Bytes2D grid(height, width);
        grid.Item(0, 0, 9);
        const std::vector<uint8_t> before = grid.Serialize();
        grid.Deserialize(message);
        const std::vector<uint8_t> after = grid.Serialize();
        if (after != before && after != message) std::abort();
        if (Bytes2D::PackedSize(grid.Height(), grid.Width()) + 4 != after.size()) std::abort();
        // Every cell of the size it now has can be read.
        for (int x = 0; x < grid.Height(); x += 1 + grid.Height() / 8)
            for (int y = 0; y < grid.Width(); y += 1 + grid.Width() / 8) (void)grid.Item(x, y);
    }
    return 0;
}
