#pragma once

namespace engine {

// The headless screen: only its size, in pixels. Tests and the app set it; the default is a
// landscape phone.
class Screen {
public:
    static int width;
    static int height;
};

}  // namespace engine
