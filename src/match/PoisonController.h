#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class ITargetable;
class MovePoint;
class PaintableObject;
class PoisonRender;

// The royal-battle poison zone: a safe circle about a fixed centre that shrinks from its largest
// to its smallest radius over a set time. Beyond it, boxes and tokens stop being bot targets and
// roaming points are switched off; the surfaces draw the fog from the radius fed to them.
class PoisonController : public engine::Behaviour {
public:
    // --- scene values
    engine::Transform* _centrePoint = nullptr;
    bool _enablePoison = false;
    PoisonRender* _poisonRender = nullptr;
    bool _enableCompression = true;
    float _duration = 100;
    float _minRadius = 20;
    float _maxRadius = 100;

    // Full radius about the centre, shrink speed from the duration.
    void PreparePoison();
    void EnablePoison() { _enablePoison = true; }
    void DisablePoison() { _enablePoison = false; }
    // Farther from the centre than the radius, all three axes counted; the rim is safe.
    bool IsPointInPoison(engine::Vector3 point) const {
        return engine::Vector3::Distance(_centre, point) > _currentRadius;
    }
    // The zone keeps its own copy.
    void AddMovePoints(const std::vector<MovePoint*>& points);
    void AddPaintables(const std::vector<PaintableObject*>& paintables);
    void CheatsIncZoneSpeed() { _zoneSpeed *= 2; }

    float CurrentRadius() const { return _currentRadius; }
    engine::Vector3 Centre() const { return _centre; }
    int MovePointsLeft() const { return static_cast<int>(_movePoints.size()); }

    void Update() override;

private:
    float _currentRadius = 0;
    engine::Vector3 _centre;
    float _compressTime = 0;
    float _zoneSpeed = 0.01f;
    std::vector<engine::Handle<MovePoint>> _movePoints;
    // The loot list is walked over this copy, which keeps its capacity between frames.
    std::vector<ITargetable*> _lootCopy;
};

}  // namespace Tolvern
