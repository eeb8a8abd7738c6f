#pragma once

namespace Tolvern::Weapon {

// Per-gun aim settings from the gun's template; a new record is all zero and false.
class AimProperties {
public:
    float DetectDistance = 0;  // radius of a bot's fight-target search
    float MinYOffset = 0;      // height window of targets above the shooter, both ends exclusive
    float MaxYOffset = 0;

    float MinFightDistance() const { return _minFightDistance; }
    float MaxFightDistance() const { return _maxFightDistance; }
    bool AutoAim() const { return _autoAim; }
    float AutoAimDistance() const { return _autoAimDistance; }
    bool RotateUpDown() const { return _rotateUpDown; }

    float _minFightDistance = 0;
    float _maxFightDistance = 0;
    bool _autoAim = false;
    float _autoAimDistance = 0;
    bool _rotateUpDown = false;
};

}  // namespace Tolvern::Weapon
