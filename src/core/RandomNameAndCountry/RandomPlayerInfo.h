#pragma once
#include <string>

namespace engine {
class Sprite;
}

namespace RandomNameAndCountry::Scripts {

// A bot's display identity.
struct RandomPlayerInfo {
    std::string playerName;
    std::string countryName;
    const engine::Sprite* countrySprite = nullptr;  // the flag the name was drawn with
};

}  // namespace RandomNameAndCountry::Scripts
