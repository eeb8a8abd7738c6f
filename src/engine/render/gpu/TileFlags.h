#pragma once
// The tile flags of a texture pair: which tiles of the two may differ, which hold paint in which
// channels, and the flag walks and rectangle sets of a culled draw.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gpu/Device.h"

namespace engine {
namespace gpu {

inline bool PairValid(RenderTexture& target, RenderTexture& source) {
    const std::shared_ptr<TexturePair>& p = target.pair();
    if (!p || p != source.pair()) return false;
    if (p->a == &target && p->b == &source)
        return p->versionA == target.version() && p->versionB == source.version();
    if (p->a == &source && p->b == &target)
        return p->versionA == source.version() && p->versionB == target.version();
    return false;
}

inline bool TileDiffers(const RenderTexture& a, const RenderTexture& b, int tx, int ty) {
    const int w = a.width();
    const int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
    const int y0 = ty * kTile, y1 = std::min(a.height(), y0 + kTile);
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        std::size_t off = (static_cast<std::size_t>(y) * w + x0) * 4;
        if (std::memcmp(a.texels() + off, b.texels() + off, bytes) != 0) return true;
    }
    return false;
}

// Bit c set when some texel of the tile has a non-zero channel c.
inline std::uint8_t TileChannels(const RenderTexture& t, int tx, int ty) {
    const int w = t.width();
    const int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
    const int y0 = ty * kTile, y1 = std::min(t.height(), y0 + kTile);
    std::uint64_t wide = 0;
    std::uint32_t any = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = t.texels() + (static_cast<std::size_t>(y) * w + x0) * 4;
        int x = 0;
        for (; x + 2 <= x1 - x0; x += 2) {
            std::uint64_t v;
            std::memcpy(&v, row + x * 4, 8);
            wide |= v;
        }
        for (; x < x1 - x0; ++x) {
            std::uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            any |= v;
        }
    }
    any |= static_cast<std::uint32_t>(wide) | static_cast<std::uint32_t>(wide >> 32);
    std::uint8_t bits = 0;
    for (int c = 0; c < 4; ++c)
        if (reinterpret_cast<const std::uint8_t*>(&any)[c]) bits |= static_cast<std::uint8_t>(1u << c);
    return bits;
}

inline void Establish(RenderTexture& target, RenderTexture& source) {
    std::shared_ptr<TexturePair> p = target.pair();
    if (!p || p != source.pair()) p = std::make_shared<TexturePair>();
    p->a = &target;
    p->b = &source;
    p->tilesX = (target.width() + kTile - 1) / kTile;
    p->tilesY = (target.height() + kTile - 1) / kTile;
    p->dirty.assign(static_cast<std::size_t>(p->tilesX) * p->tilesY, 0);
    for (int ty = 0; ty < p->tilesY; ++ty)
        for (int tx = 0; tx < p->tilesX; ++tx)
            p->dirty[ty * p->tilesX + tx] = TileDiffers(target, source, tx, ty);
    // Found when a draw first needs them (only programs that pass zero values through do).
    p->channelsA.clear();
    p->channelsB.clear();
    p->versionA = target.version();
    p->versionB = source.version();
    target.pair() = p;
    source.pair() = p;
}

// The texture's per-tile channels, empty while not known.
inline std::vector<std::uint8_t>& ChannelsOf(TexturePair& p, const RenderTexture& t) {
    return p.a == &t ? p.channelsA : p.channelsB;
}

inline const std::vector<std::uint8_t>& KnownChannels(TexturePair& p, const RenderTexture& t) {
    std::vector<std::uint8_t>& c = ChannelsOf(p, t);
    if (c.empty()) {
        c.resize(p.dirty.size());
        for (int ty = 0; ty < p.tilesY; ++ty)
            for (int tx = 0; tx < p.tilesX; ++tx) c[ty * p.tilesX + tx] = TileChannels(t, tx, ty);
    }
    return c;
}

inline void RecordVersions(RenderTexture& target, RenderTexture& source) {
    TexturePair& p = *target.pair();
    if (p.a == &target) {
        p.versionA = target.version();
        p.versionB = source.version();
    } else {
        p.versionA = source.version();
        p.versionB = target.version();
    }
}

// The first index in [i, end) whose flag is set, or end; eight flags at a time.
inline std::size_t NextSetIn(const std::uint8_t* flags, std::size_t i, std::size_t end) {
    while (i < end && (i & 7)) {
        if (flags[i]) return i;
        ++i;
    }
    while (i + 8 <= end) {
        std::uint64_t word;
        std::memcpy(&word, flags + i, 8);
        if (word) return i + static_cast<std::size_t>(std::countr_zero(word) / 8);
        i += 8;
    }
    while (i < end && !flags[i]) ++i;
    return i;
}

// fn(tile) for each set flag of the tiles [tx0, tx1) x [ty0, ty1), row by row.
template <class Fn>
void ForEachSetTile(const std::vector<std::uint8_t>& flags, int tilesX, int tx0, int ty0, int tx1, int ty1, Fn&& fn) {
    for (int ty = ty0; ty < ty1; ++ty) {
        const std::size_t end = static_cast<std::size_t>(ty) * tilesX + tx1;
        for (std::size_t i = NextSetIn(flags.data(), static_cast<std::size_t>(ty) * tilesX + tx0, end); i < end;
             i = NextSetIn(flags.data(), i + 1, end))
            fn(i);
    }
}

// a[i] &= b[i], eight flags at a time.
inline void AndFlags(std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Through plain pointers: stores into the flags could alias the vectors' own pointers.
    std::uint8_t* pa = a.data();
    const std::uint8_t* pb = b.data();
    const std::size_t n = a.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, pa + i, 8);
        std::memcpy(&y, pb + i, 8);
        x &= y;
        std::memcpy(pa + i, &x, 8);
    }
    for (; i < n; ++i) pa[i] &= pb[i];
}

inline void MarkTouched(std::vector<std::uint8_t>& touched, int tilesX, const TexelRect& r) {
    for (int ty = r.y0 / kTile; ty <= (r.y1 - 1) / kTile; ++ty)
        for (int tx = r.x0 / kTile; tx <= (r.x1 - 1) / kTile; ++tx) touched[ty * tilesX + tx] = 1;
}

inline bool Meets(const TexelRect& a, const TexelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The flagged tiles of `tiles` within box, as rects of whole runs of tiles per tile row, clipped
// to box, with no shape bits.
inline void AppendTileRuns(const std::vector<std::uint8_t>& tiles, int tilesX, int tilesY, const TexelRect& box,
                    int W, int H, std::vector<TexelRect>& out) {
    if (box.Empty()) return;
    const int tx0 = box.x0 / kTile, tx1 = std::min(tilesX - 1, (box.x1 - 1) / kTile);
    const int ty0 = box.y0 / kTile, ty1 = std::min(tilesY - 1, (box.y1 - 1) / kTile);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            if (!tiles[ty * tilesX + tx]) continue;
            const int start = tx;
            while (tx + 1 <= tx1 && tiles[ty * tilesX + tx + 1]) ++tx;
            TexelRect r{std::max(box.x0, start * kTile), std::max(box.y0, ty * kTile),
                        std::min({box.x1, (tx + 1) * kTile, W}), std::min({box.y1, (ty + 1) * kTile, H}), 0};
            if (!r.Empty()) out.push_back(r);
        }
}

}  // namespace gpu
}  // namespace engine
