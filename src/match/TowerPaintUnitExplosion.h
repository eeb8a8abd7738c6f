#pragma once
// Paint units of a tower's blow-up: made inactive under this object at Init, all switched on by
// MakeExplosion. What an active unit does is its template's business.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Templates.h"

namespace Tolvern {

// Marks a paint unit of the blow-up; no behaviour of its own.
class TowerPaintUnit : public engine::Behaviour {};

class TowerPaintUnitExplosion : public engine::Behaviour {
public:
    // --- template values
    engine::Template _unitTemplate;  // its root carries a TowerPaintUnit
    int _unitsCount = 0;
    float _unitForce = 0;
    float _unitForceRandom = 0;
    float _unitUpForce = 1;

    // Makes _unitsCount inactive copies of the template under this object. A missing template,
    // or one whose root has no TowerPaintUnit, is refused with an error and leaves nothing.
    void Init();
    void MakeExplosion();
    // (i, _unitUpForce, k) with i and k each -1 or 0.
    engine::Vector3 GetRandomDirection() const;

    const std::vector<TowerPaintUnit*>& Units() const { return _units; }

private:
    std::vector<TowerPaintUnit*> _units;
};

}  // namespace Tolvern
