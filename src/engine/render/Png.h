#pragma once
// PNG encoding and decoding of 8-bit RGBA images through libpng. Rows are stored top row first,
// as PNG stores them; callers that keep bottom-up texels flip on the way in and out.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

class Png {
public:
    // Encodes an RGBA8 image. Returns an empty vector when the size or buffer is inconsistent.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* rgba);
    // Decodes any PNG colour type into RGBA8. Returns false (and logs) on malformed input.
    static bool Decode(const std::uint8_t* data, std::size_t size, PngImage& out);

    static bool WriteFile(const std::string& path, int width, int height, const std::uint8_t* rgba);
    static bool ReadFile(const std::string& path, PngImage& out);
};

}  // namespace engine
