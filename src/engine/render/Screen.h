#pragma once
#include <optional>

#include "engine/math/Rect.h"

namespace engine {

// The headless screen: its size in pixels and the safe area (the part no notch or rounded
// corner covers). Tests and the app set them; the default is a landscape phone whose safe area
// is the whole screen.
class Screen {
public:
    static int width;
    static int height;
    // Dots per inch of the screen (a phone's; settable like the size).
    static inline float dpi = 420.0f;

    // In pixels from the bottom-left; the full screen unless one was set.
    static Rect safeArea() {
        return safeArea_ ? *safeArea_ : Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    static void SetSafeArea(Rect area) { safeArea_ = area; }
    // Back to the full screen (the engine's reset does it).
    static void ResetSafeArea() { safeArea_.reset(); }

private:
    static inline std::optional<Rect> safeArea_;
};

}  // namespace engine
