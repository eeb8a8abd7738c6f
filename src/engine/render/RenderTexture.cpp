/*
 * Manages when a render target's texels exist: the size is known from construction, storage comes
 * with the first Create or write, and Release frees it but keeps the size for the next creation.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture* RenderTexture::active = nullptr;

// The base starts at 0 by 0, so no texels are made yet. A depth of 16 is recorded as 0, and 32 as
// 24.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(0, 0), depth_(depth >= 24 ? 24 : 0), format_(format) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
}

RenderTexture::~RenderTexture() {
    if (active == this) active = nullptr;
    // The pair is shared with the other texture and can outlive this one, so its pointer here must
    // be cleared.
    if (pair_) {
        if (pair_->a == this) pair_->a = nullptr;
        if (pair_->b == this) pair_->b = nullptr;
    }
}

bool RenderTexture::Create() {
    if (!created_) {
        int w = width_, h = height_;
        Resize(w, h);
        created_ = true;
    }
    return true;
}

void RenderTexture::Release() {
    if (!created_) return;
    int w = width_, h = height_;
    texels_.clear();
    texels_.shrink_to_fit();
    width_ = w;
    height_ = h;
    created_ = false;
    // The texels are gone, so versions recorded earlier must no longer match.
    ++version_;
}

void RenderTexture::EnsureCreated() {
    if (!created_) Create();
}

void RenderTexture::Clear(const Color& c) {
    EnsureCreated();
    Fill(c);
}

void RenderTexture::WriteTexel(int x, int y, const Color& c) {
    EnsureCreated();
    SetTexel(x, y, c);
}

}  // namespace engine
