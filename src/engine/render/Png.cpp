/*
 * Converts between raw RGBA bytes and PNG data in memory with libpng's simplified API; the file
 * functions wrap that pair. Encode reports failure with an empty vector, Decode with false and a
 * logged warning. Each call sets up its own png_image, so nothing is shared between calls.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Images above this edge are refused on decode: a hostile header must not make us allocate
// gigabytes. Every texture of the game is far smaller.
constexpr png_uint_32 kMaxEdge = 16384;

}  // namespace

std::vector<std::uint8_t> Png::Encode(int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || rgba == nullptr) return out;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    // libpng refuses a png_image without the matching version, and its opaque pointer must start
    // null, which the memset ensures.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the encoded size; the second call writes the bytes.
    // A row stride of 0 means tightly packed rows, here width * 4 bytes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) {
        png_image_free(&image);
        out.clear();
        return out;
    }
    out.resize(size);
    return out;
}

bool Png::Decode(const std::uint8_t* data, std::size_t size, PngImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    // Null or empty data never reaches libpng, so the message is still zeroed and the log says "no
    // data".
    if (data == nullptr || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
        Debug::LogWarning(std::string("PNG decode failed: ") +
                          (image.message[0] ? image.message : "no data"));
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxEdge || image.height > kMaxEdge) {
        Debug::LogWarning("PNG decode failed: image size out of range");
        png_image_free(&image);
        return false;
    }
    // Set after the header read, which stores the file's own format here; both PNG_IMAGE_SIZE and
    // the final conversion depend on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        Debug::LogWarning(std::string("PNG decode failed: ") + image.message);
        png_image_free(&image);
        return false;
    }
    // The output is touched only once the pixels are complete, so a failed decode leaves the
    // caller's image as it was.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    return true;
}

bool Png::WriteFile(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> bytes = Encode(width, height, rgba);
    // The file is opened only after encoding succeeds, so a failed encode does not truncate an
    // existing one.
    if (bytes.empty()) {
        Debug::LogWarning("PNG encode failed for " + path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Debug::LogWarning("Cannot write " + path);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool Png::ReadFile(const std::string& path, PngImage& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogWarning("Cannot read " + path);
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), out);
}

}  // namespace engine
