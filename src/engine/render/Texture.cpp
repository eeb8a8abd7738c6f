/*
 * Sizes, reads and writes the byte storage shared by the texture classes. Reads scale bytes to
 * 0..1 floats, and Sample blends up to four GetTexel results. Writes convert through ToUnorm8 and
 * move version_ on, so a holder of an older version number can tell that the texels changed.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

Texture::Texture(int width, int height) { Resize(width, height); }

void Texture::Resize(int width, int height) {
    // A negative size becomes 0 and leaves texels_ empty. Reads test for that before clamping,
    // because std::clamp with an upper bound of -1 is undefined.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    texels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    ++version_;
}

Color Texture::GetTexel(int x, int y) const {
    if (texels_.empty()) return Color(0, 0, 0, 0);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &texels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    constexpr float k = 1.0f / 255.0f;
    return Color(p[0] * k, p[1] * k, p[2] * k, p[3] * k);
}

Color Texture::Sample(Vector2 uv) const {
    if (texels_.empty()) return Color(0, 0, 0, 0);
    // Texel centres sit at half steps: with width 4, uv.x 0.375 gives 1.0, exactly texel 1, while
    // 0.5 gives 1.5, an even blend of texels 1 and 2.
    float fx = uv.x * width_ - 0.5f;
    float fy = uv.y * height_ - 0.5f;
    if (filterMode == FilterMode::Point || !(std::isfinite(fx) && std::isfinite(fy))) {
        // A non-finite coordinate reads index 0, since casting NaN to int is undefined.
        int x = std::isfinite(fx) ? static_cast<int>(std::floor(std::clamp(uv.x * width_, 0.0f, width_ - 1.0f))) : 0;
        int y = std::isfinite(fy) ? static_cast<int>(std::floor(std::clamp(uv.y * height_, 0.0f, height_ - 1.0f))) : 0;
        return GetTexel(x, y);
    }
    fx = std::clamp(fx, 0.0f, width_ - 1.0f);
    fy = std::clamp(fy, 0.0f, height_ - 1.0f);
    // Clamped to >= 0 above, so truncation is the floor (and needs no library call).
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = fx - x0, ty = fy - y0;
    // Near a centre the neighbour weights cannot change an 8-bit value: read the texel itself,
    // which keeps pass-through draws exact.
    constexpr float kSnap = 1.0f / 1024.0f;
    if (tx < kSnap) tx = 0;
    if (ty < kSnap) ty = 0;
    if (tx > 1 - kSnap) { tx = 0; ++x0; }
    if (ty > 1 - kSnap) { ty = 0; ++y0; }
    Color c00 = GetTexel(x0, y0);
    if (tx == 0 && ty == 0) return c00;
    // On the last column or row the +1 neighbour is clamped back by GetTexel, and its weight is 0
    // there anyway.
    Color c10 = GetTexel(x0 + 1, y0), c01 = GetTexel(x0, y0 + 1), c11 = GetTexel(x0 + 1, y0 + 1);
    auto mix = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    return mix(mix(c00, c10, tx), mix(c01, c11, tx), ty);
}

void Texture::SetTexel(int x, int y, const Color& c) {
    // Writes outside the texture are dropped, not clamped as reads are, and leave version_ alone.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &texels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToUnorm8(c.r);
    p[1] = ToUnorm8(c.g);
    p[2] = ToUnorm8(c.b);
    p[3] = ToUnorm8(c.a);
    ++version_;
}

void Texture::Fill(const Color& c) {
    const std::uint8_t v[4] = {ToUnorm8(c.r), ToUnorm8(c.g), ToUnorm8(c.b), ToUnorm8(c.a)};
    for (std::size_t i = 0; i < texels_.size(); i += 4) {
        texels_[i] = v[0];
        texels_[i + 1] = v[1];
        texels_[i + 2] = v[2];
        texels_[i + 3] = v[3];
    }
    ++version_;
}

}  // namespace engine
