#pragma once

namespace engine {

// The audio output as a whole. Headless: the master volume is kept for sources and tests.
class AudioListener {
public:
    AudioListener() = delete;
    // Master volume, 0..1; 1 at start.
    static float volume;
};

}  // namespace engine
