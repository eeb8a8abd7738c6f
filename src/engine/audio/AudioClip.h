#pragma once
#include <string>

namespace engine {

// A sound asset. Headless: only its name and length are kept, for sources and tests.
class AudioClip {
public:
    explicit AudioClip(std::string name = {}, float length = 0) : name(std::move(name)), length(length) {}
    std::string name;
    float length;  // seconds
};

}  // namespace engine
