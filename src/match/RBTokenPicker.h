#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class ITargetable;

// A token's flight into its collector: it homes in on the moving collector and shrinks to a
// quarter; the flight is shorter the nearer the collector was when it began.
class RBTokenPicker : public engine::Behaviour {
public:
    // --- template values
    engine::Transform* _tokenMeshTransform = nullptr;
    engine::Transform* _tokenTransform = nullptr;
    // Seconds of a flight from `_maxDistance` or further.
    float _pickDuration = 0.4f;
    float _maxDistance = 5;

    void Pick(ITargetable* target);
    // The collector is still there and may still be targeted.
    bool IsTargetValid() const;
    void UpdatePick();
    // Mesh back to full size, progress back to 0.
    void StopPick();
    bool IsPickDone() const { return _isPickDone; }

private:
    engine::Transform* Token() const { return _tokenTransform ? _tokenTransform : transform(); }
    ITargetable* _pickTarget = nullptr;
    // Set when the collector is a scene object: it may be destroyed while the token flies.
    engine::Handle<engine::Object> _pickTargetObject;
    bool _pickTargetIsObject = false;
    float _speedFactor = 1;
    engine::Vector3 _startPosition;
    bool _isPickDone = false;
    float _time = 0;
};

}  // namespace Tolvern
