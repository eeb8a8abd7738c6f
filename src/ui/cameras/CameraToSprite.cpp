/*
 * Renders a camera into an off-screen texture and copies the pixels into a new sprite on each
 * call. Awake sizes the render texture and the read rectangle once from the resolution, so that
 * must be set before Awake and left alone afterwards. RenderToSprite redirects the global active
 * render texture and then puts it back.
 */
#include "ui/cameras/CameraToSprite.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace Tolvern {

void CameraToSprite::Awake() {
    _rect = engine::Rect(0, 0, static_cast<float>(_resolution.x), static_cast<float>(_resolution.y));
    _renderTexture = std::make_shared<engine::RenderTexture>(_resolution.x, _resolution.y, 24);
    _renderTexture->antiAliasing = 8;
    _renderTexture->filterMode = engine::FilterMode::Trilinear;
    if (_camera) _camera->targetTexture = _renderTexture;
}

std::shared_ptr<engine::Sprite> CameraToSprite::RenderToSprite() {
    // The previous picture's texture goes now: its sprite must not point at it any more.
    if (_sprite) _sprite->textureObject = nullptr;
    _sprite.reset();
    _texture.reset();
    auto texture = std::make_shared<engine::Texture2D>(_resolution.x, _resolution.y, engine::TextureFormat::RGBA32, false);
    texture->filterMode = engine::FilterMode::Trilinear;
    engine::RenderTexture* previous = engine::RenderTexture::active;
    engine::RenderTexture::active = _renderTexture.get();
    if (_camera) _camera->Render();
    // Pixels are read from the active render texture, so this must come after Render and before
    // the previous one is restored.
    texture->ReadPixels(_rect, 0, 0);
    texture->Apply();
    engine::RenderTexture::active = previous;
    // The sprite is made from a raw pointer; this member keeps the texture alive for it.
    _texture = texture;
    _sprite = engine::Sprite::Create(_texture.get(),
                                     engine::Rect(0, 0, static_cast<float>(_resolution.x), static_cast<float>(_resolution.y)),
                                     {0.5f, 0.5f});
    return _sprite;
}

}  // namespace Tolvern
