#pragma once
// A render target in CPU memory: 8-bit RGBA unorm colour (values round to the nearest step on
// write) and an optional 24-bit depth buffer that is only recorded.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

// Bookkeeping of the GPU for two same-sized targets that are drawn into each other in turn:
// tiles where their texels may differ. While both keep the versions recorded here (no write the
// GPU did not see), every texel outside a dirty tile is equal in both, so a draw that copies one
// into the other only needs to visit the dirty tiles and the tiles its shapes reach.
struct TexturePair {
    static constexpr int kTile = 16;
    RenderTexture* a = nullptr;
    RenderTexture* b = nullptr;
    std::uint64_t versionA = 0, versionB = 0;
    int tilesX = 0, tilesY = 0;
    std::vector<std::uint8_t> dirty;
    // Per tile of each texture, bit c set when some texel of the tile has a non-zero channel c.
    std::vector<std::uint8_t> channelsA, channelsB;
};

enum class RenderTextureFormat { Default, ARGB32 };

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    int antiAliasing = 1;  // recorded only

    // Allocates the texels (cleared to transparent black). A released texture is created again
    // on its next use as a target, as GPU drivers do.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // The target of GL::Clear and the source of Texture2D::ReadPixels; null means the screen.
    static RenderTexture* active;

    void Clear(const Color& c);
    // Writes one texel with unorm rounding; used by the rasteriser and tests.
    void WriteTexel(int x, int y, const Color& c);
    // Makes sure the texels exist before a write.
    void EnsureCreated();

    ~RenderTexture() override;
    std::shared_ptr<TexturePair>& pair() { return pair_; }

private:
    std::shared_ptr<TexturePair> pair_;
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
};

}  // namespace engine
