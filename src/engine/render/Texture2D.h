#pragma once
// A readable RGBA32 texture: pixels set and read on the CPU, filled from the active render
// target, saved to and loaded from PNG.
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32 };

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat format() const { return TextureFormat::RGBA32; }

    void SetPixel(int x, int y, const Color& c) { SetTexel(x, y, c); }
    Color GetPixel(int x, int y) const { return GetTexel(x, y); }
    // Copies the rect of RenderTexture::active (pixels, from the bottom-left) to (destX, destY).
    // Parts of the rect outside either texture are skipped; with no active target nothing is read
    // and a warning is logged.
    void ReadPixels(const Rect& source, int destX, int destY);
    // Uploading is implicit on this GPU; kept so callers read as they would elsewhere.
    void Apply() {}

    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size and pixels from PNG bytes; false (texture unchanged) on bad data.
    bool LoadImage(const std::vector<std::uint8_t>& png);
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
