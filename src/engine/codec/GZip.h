#pragma once
// GZip streams (zlib with the gzip wrapper). Inflating bad or truncated data throws IOException
// with a clear message; bytes after the first member are ignored. The output size is capped so a
// hostile stream cannot exhaust memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GZip {
public:
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& data);
    static std::vector<uint8_t> Decompress(const std::vector<uint8_t>& data, size_t maxOutput = 256u << 20);
};

}  // namespace engine
