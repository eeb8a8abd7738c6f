#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class RBBoxHealthBar;

// A loot box's health; its bar shows the fraction left and goes away when the box breaks.
class RBBoxHealth : public engine::Behaviour {
public:
    // --- template values
    RBBoxHealthBar* _healthBar = nullptr;
    float _healthAmount = 100;

    // Lowers the health, never below 0; true while some is left.
    bool DecreaseHealth(float amount);
    void SetFull();
    bool IsAlive() const { return _isAlive; }
    float CurrentHealth() const { return _currentHealth; }

private:
    float _currentHealth = 0;
    bool _isAlive = false;
};

}  // namespace Tolvern
