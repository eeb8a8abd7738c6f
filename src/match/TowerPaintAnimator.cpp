/*
 * Each frame turns the game time into two sine offsets for the liquid and has UpdateProps pass
 * them on.
 */
#include "match/TowerPaintAnimator.h"

#include <cmath>

#include "engine/time/Time.h"

namespace Tolvern {

void TowerPaintAnimator::Update() {
    const float t = engine::Time::time();
    _wobbleAmountX = _maxWobble * std::sin(t * _speed);
    _currentWobble = _maxWobble * std::sin(t * _speed * -1.5f);
    _wobbleAmountZ = _currentWobble;
    UpdateProps();
}

}  // namespace Tolvern
