/*
 * Copies RGBA bytes between a texture and the active render target, PNG data or a file. Texture
 * rows run bottom to top, so encoding and decoding each reverse the row order. SavePng writes what
 * EncodeToPNG returns.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/log/Debug.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat, bool) : Texture(width, height) {}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RenderTexture* src = RenderTexture::active;
    if (src == nullptr || !src->IsCreated()) {
        Debug::LogWarning("ReadPixels: no active render texture to read from");
        return;
    }
    // The corner is floored but the size truncated: x -0.5 starts at column -1, and width 2.7
    // copies 2 columns. A size below 1 copies nothing.
    int sx0 = static_cast<int>(std::floor(source.x)), sy0 = static_cast<int>(std::floor(source.y));
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int y = 0; y < h; ++y) {
        int sy = sy0 + y, dy = destY + y;
        // Skipping keeps source and destination in step: with source.x -2 and destX 0, source
        // column 0 still lands in column 2.
        if (sy < 0 || sy >= src->height() || dy < 0 || dy >= height_) continue;
        for (int x = 0; x < w; ++x) {
            int sx = sx0 + x, dx = destX + x;
            if (sx < 0 || sx >= src->width() || dx < 0 || dx >= width_) continue;
            std::memcpy(&texels_[(static_cast<std::size_t>(dy) * width_ + dx) * 4],
                        src->texels() + (static_cast<std::size_t>(sy) * src->width() + sx) * 4, 4);
        }
    }
    // The memcpy bypasses SetTexel, so the version moves here, once for the whole block.
    ++version_;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    // PNG rows run top to bottom; ours bottom to top.
    std::vector<std::uint8_t> flipped(texels_.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&flipped[(height_ - 1 - y) * row], &texels_[y * row], row);
    return Png::Encode(width_, height_, flipped.data());
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& png) {
    PngImage img;
    // Decoding into a separate image leaves this texture intact on failure.
    if (!Png::Decode(png.data(), png.size(), img)) return false;
    // Must precede the copy: it sets the width_ and height_ used below and moves version_ on.
    Resize(img.width, img.height);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&texels_[y * row], &img.rgba[(height_ - 1 - y) * row], row);
    return true;
}

bool Texture2D::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes = EncodeToPNG();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Having no bytes counts as a failure, like a file that did not open.
    if (bytes.empty() || !file) {
        Debug::LogWarning("Cannot write " + path);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace engine
