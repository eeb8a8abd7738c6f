#pragma once
// A stream gun's own queue pool of paint units.
#include <functional>

#include "core/Pools/QueuePool.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class PaintUnit;

class PaintPool {
public:
    int _amount = 20;  // made in advance

    void GeneratePaint(std::function<PaintUnit*()> factory);
    // Takes a unit (made when the queue is empty), activates it at the position and enables it.
    PaintUnit* RequestPaint(engine::Vector3 position);
    // Disables the unit, moves it to the origin, deactivates it and queues it (once).
    void ReturnPaint(PaintUnit* unit);
    int Count() const { return _pool.Count(); }

private:
    Common::QueuePool<PaintUnit*> _pool;
};

// The empty marker the player's gun holder keeps a reference to.
class PaintShooter : public engine::Behaviour {};

}  // namespace Tolvern
