#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

namespace Tolvern {

// Renders its camera into a sprite (card and preview pictures). Each call makes a new texture
// and sprite; the texture of the previous call is released then, and the sprite made from it
// loses its texture (the caller shows the newest one).
class CameraToSprite : public engine::Behaviour {
public:
    struct Resolution {
        int x = 256;
        int y = 256;
    };
    engine::Camera* _camera = nullptr;
    Resolution _resolution;
    std::string _renderLayer;  // not read

    std::shared_ptr<engine::Sprite> RenderToSprite();

    engine::RenderTexture* Target() const { return _renderTexture.get(); }
    engine::Texture2D* LastTexture() const { return _texture.get(); }

protected:
    void Awake() override;

private:
    engine::Rect _rect;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::shared_ptr<engine::Texture2D> _texture;
    std::shared_ptr<engine::Sprite> _sprite;
};

}  // namespace Tolvern
