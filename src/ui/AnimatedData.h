#pragma once

namespace Tolvern {

// An animation as data: poses its target for a normalised time (0 start, 1 end of one run;
// later times are possible and each kind decides whether it clamps).
class AnimatedData {
public:
    virtual ~AnimatedData() = default;
    virtual void Evaluate(float time) = 0;
};

}  // namespace Tolvern
