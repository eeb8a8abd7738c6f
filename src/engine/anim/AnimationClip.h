#pragma once
// Animation clips as data. Headless there is nothing to play: a clip is its name and length,
// and an override controller is the list of clips swapped in for a controller's own, kept for
// whoever reads them.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
};

class AnimatorOverrideController {
public:
    // (original, override) pairs in the order they were set.
    std::vector<std::pair<const AnimationClip*, const AnimationClip*>> overrides;
};

}  // namespace engine
