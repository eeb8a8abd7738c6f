// The PNG decoder on arbitrary bytes (stored masks, pictures in the data folder). A decode either
// fails (logged) or gives a picture of a sane size whose pixels encode and decode back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/render/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    engine::PngImage image;
    if (!engine::Png::Decode(data, size, image)) return 0;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        std::abort();
    // Large pictures cost the run more than they find; the round trip is checked on small ones.
    if (image.rgba.size() > (1u << 16)) return 0;
    std::vector<uint8_t> again = engine::Png::Encode(image.width, image.height, image.rgba.data());
    engine::PngImage back;
    if (again.empty() || !engine::Png::Decode(again.data(), again.size(), back)) std::abort();
    if (back.width != image.width || back.height != image.height || back.rgba != image.rgba) std::abort();
    return 0;
}
