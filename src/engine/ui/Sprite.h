#pragma once
// A picture as the game refers to it: headless, so only its name (unique within its atlas or
// table) and the texture it would be cut from.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name, std::string texture = "")
        : name(std::move(name)), texture(std::move(texture)) {}

    std::string name;
    std::string texture;

    // A sprite cut from a texture made at run time (rect in texels, pivot 0..1 of the rect).
    Texture* textureObject = nullptr;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    static std::shared_ptr<Sprite> Create(Texture* tex, Rect rect, Vector2 pivot) {
        auto s = std::make_shared<Sprite>();
        s->textureObject = tex;
        s->rect = rect;
        s->pivot = pivot;
        return s;
    }
};

}  // namespace engine
