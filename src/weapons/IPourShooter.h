#pragma once
#include "core/Team.h"
#include "engine/math/Vector3.h"

namespace Tolvern {
class ITargetable;
class PaintUnit;
}  // namespace Tolvern

namespace Tolvern::Weapon {

// A gun that emits stream paint units; the units call it back.
class IPourShooter {
public:
    virtual ~IPourShooter() = default;
    // Returns the flag and clears it.
    virtual bool IsFirstShoot() = 0;
    virtual engine::Vector3 GetPreviousShootPosition() = 0;
    virtual void SetPreviousShootPosition(engine::Vector3 position) = 0;
    virtual Team GetTeam() = 0;
    virtual void PaintUnitCollided(PaintUnit* unit, engine::Vector3 point, ITargetable* target,
                                   bool removeOld) = 0;
    virtual void ReturnPaintUnit(PaintUnit* unit, bool removeFromList) = 0;
};

}  // namespace Tolvern::Weapon
