/*
 * Counts health down from SetFull and mirrors the fraction to the bar; before the first SetFull
 * the box does not count as alive.
 */
#include "match/RBBoxHealth.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "match/RBBoxHealthBar.h"

namespace Tolvern {

bool RBBoxHealth::DecreaseHealth(float amount) {
    _currentHealth = std::max(_currentHealth - amount, 0.0f);
    if (_healthBar) _healthBar->SetFillAmount(_healthAmount > 0 ? _currentHealth / _healthAmount : 0);
    // The exact comparison holds because max returns 0 itself: 30 - 40 becomes 0.
    if (_currentHealth != 0) return true;
    if (_healthBar) _healthBar->gameObject()->SetActive(false);
    _isAlive = false;
    return false;
}

void RBBoxHealth::SetFull() {
    _currentHealth = _healthAmount;
    _isAlive = true;
    if (_healthBar) _healthBar->SetFillAmount(1);
}

}  // namespace Tolvern
