#pragma once
// CPU-side textures of the software GPU. Texels are 8-bit RGBA, stored bottom row first
// (texel (0, 0) is the bottom-left corner, as uv (0, 0)).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    std::string name;

    // Texel read, clamped to the edges.
    Color GetTexel(int x, int y) const;
    // Filtered read at uv with clamping; bilinear weights use texel centres, so uv at a texel
    // centre returns that texel exactly. Trilinear reads like bilinear (no mip chain is kept).
    Color Sample(Vector2 uv) const;

    // Raw storage, width * height * 4 bytes.
    const std::uint8_t* texels() const { return texels_.data(); }
    // Counts as a change (the version moves on): take the pointer right before writing, not
    // to keep.
    std::uint8_t* mutableTexels() {
        ++version_;
        return texels_.data();
    }
    // Incremented on every change of the texels; lets the GPU notice writes it did not make.
    std::uint64_t version() const { return version_; }
    void Touch() { ++version_; }

    // Unorm conversion rounds to nearest (halves away from zero); NaN stores as 0.
    static std::uint8_t ToUnorm8(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        // v * 255 < 255, so its fraction is exact and no library rounding call is needed.
        float r = v * 255.0f;
        int i = static_cast<int>(r);
        return static_cast<std::uint8_t>(i + (r - static_cast<float>(i) >= 0.5f ? 1 : 0));
    }

protected:
    Texture(int width, int height);
    void Resize(int width, int height);
    void SetTexel(int x, int y, const Color& c);
    void Fill(const Color& c);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> texels_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
