#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

// A dropped token's fall: an arc from where it starts to its landing spot, topping out at the
// given height halfway, the mesh growing from nothing; then one dip on landing.
class RBTokenDrop : public engine::Behaviour {
public:
    // --- template values
    engine::Transform* _transform = nullptr;
    engine::Transform* _tokenMeshTransform = nullptr;
    float _scaleSpeed = 3;
    float _dropDuration = 0.8f;
    float _springAmount = 0.3f;

    void StartDrop(engine::Vector3 start, engine::Vector3 end, float maxHeight);
    // The flight step, then the dip step, in one call.
    void UpdateDrop();
    bool IsDropDone() const { return _isDropDone; }
    bool IsDropping() const { return _isDrop; }
    bool IsSpringing() const { return _isSpring; }

protected:
    void OnEnable() override;

private:
    float _time = 0;
    bool _isDrop = false;
    bool _isSpring = false;
    bool _isDropDone = false;
    engine::Vector3 _startPosition;
    engine::Vector3 _endPosition;
    float _maxHight = 0;
    float _springDuration = 0;
    engine::Vector3 _startSpringPosition;
    engine::Vector3 _endSpringPosition;
};

}  // namespace Tolvern
