#pragma once
// The wobble of the liquid paint inside a tower: two sines of the game time, the z one at -1.5
// times the x one's speed, written to the liquid material each frame.
#include "paint/Shaders/Liquid.h"

namespace Tolvern {

class TowerPaintAnimator : public Liquid {
public:
    // --- template values
    float _maxWobble = 0.01f;
    float _speed = 1;

    float CurrentWobble() const { return _currentWobble; }

protected:
    void Update() override;

private:
    float _currentWobble = 0;
};

}  // namespace Tolvern
