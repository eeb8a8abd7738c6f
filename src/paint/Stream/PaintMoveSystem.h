#pragma once
// Moves one stream gun's live units along a curved path from the gun's current pose, each frame
// in one parallel transform job, and computes the stream's radius at each unit. Older units lag
// behind when the gun turns (a spring pulls them back towards the barrel line); the length of the
// stream eases towards its target distance. The results feed the gun's tube.
#include <cstdint>

#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class IUnitsList;
class MeshPourPaint;

// One unit's place on the path (one value per schedule).
struct PositionUpdateJob : engine::IJobParallelForTransform {
    const float* Times = nullptr;
    const float* MaxScales = nullptr;
    float* Scales = nullptr;
    engine::Vector3* Positions = nullptr;
    engine::Vector3 GunPosition;
    engine::Quaternion GunRotation;
    float FlyDistance = 0;
    float SpringAmount = 0;
    float DeltaTime = 0;
    float StartScale = 0;
    float MaxScale = 0;  // always 0, not read

    void Execute(int index, engine::TransformAccess transform);
};

class PaintMoveSystem : public engine::Behaviour {
public:
    static constexpr int kArraySize = 100;

    // --- template values
    float _flyDistance = 9;
    float _springAmount = 5.72f;
    float _startScale = 0.4f;
    float _minDistance = 6;
    float _maxDistance = 12;
    float _aimingSpeed = 17;

    ~PaintMoveSystem() override;

    // Once per gun: keeps the tube and the barrel and makes the per-unit arrays. The list is not
    // kept: the tube's list is always the one read.
    void Init(IUnitsList* unitList, MeshPourPaint* paintPour, engine::Transform* gunTransform);
    // The stream grows out from the barrel again.
    void ResetAming();
    void EnableAiming(bool enable) { _isAming = enable; }
    void SetDistanceToAim(float distance);
    void SetDistance(float distance) { _flyDistance = distance; }
    // The per-frame step; the tube calls it late in each frame.
    void UpdatePositions();
    void ForceComplete();

    float CurrentDistance() const { return _currentDistance; }
    float TargetDistance() const { return _targetDistance; }
    bool IsAming() const { return _isAming; }
    const engine::NativeArray<engine::Vector3>& Positions() const { return _positions; }
    const engine::NativeArray<float>& Scales() const { return _scales; }
    const engine::TransformAccessArray& UnitsTransformArray() const { return _unitsTransformArray; }

protected:
    void OnDestroy() override { Release(); }

private:
    void CalculateDistance();
    void CompleteAndEmpty();
    void Release();

    engine::Handle<MeshPourPaint> _paintPour;  // null once the tube is gone
    engine::Transform* _gunTransform = nullptr;
    engine::TransformAccessArray _unitsTransformArray;
    engine::NativeArray<float> _times, _scales, _maxScales;
    engine::NativeArray<engine::Vector3> _positions;
    engine::JobHandle _positionUpdateJobHandle;
    bool _isAming = false;
    float _targetDistance = 0;
    float _currentDistance = 0;
    bool _nativeArrayCreated = false;
    bool _completePending = false;
};

}  // namespace Tolvern
