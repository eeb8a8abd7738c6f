#pragma once
// A picture as the game refers to it: headless, so only its name (unique within its atlas or
// table) and the texture it would be cut from.
#include <string>

namespace engine {

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name, std::string texture = "")
        : name(std::move(name)), texture(std::move(texture)) {}

    std::string name;
    std::string texture;
};

}  // namespace engine
