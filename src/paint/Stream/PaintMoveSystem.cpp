/*
 * Moves the live units of a stream each frame and hands their places and radii to the tube.
 * UpdatePositions copies flight times and sizes into arrays, schedules PositionUpdateJob over the
 * units' transforms and passes the job's handle to the tube along with the arrays being filled.
 * CompleteAndEmpty finishes the job before the first camera renders, or at the next
 * UpdatePositions if no camera did. Init has to come first, and Release waits for running jobs
 * before it frees the arrays.
 */
#include "paint/Stream/PaintMoveSystem.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintUnit.h"
#include "paint/Stream/UnitsList.h"

namespace Tolvern {

using engine::Mathf;
using engine::Vector3;

// Places one unit from its flight time instead of adding up velocities. The gun fires along its
// local up axis, a; the unit's present position matters only for the sideways lag.
void PositionUpdateJob::Execute(int i, engine::TransformAccess t) {
    float time = Times[i];
    float c = Mathf::Clamp01(time);
    Vector3 a = GunRotation * Vector3(0, 1, 0);
    Vector3 f = GunRotation * Vector3(0, 0, 1);
    const Vector3& g = GunPosition;
    Vector3 straight = g + (a * FlyDistance) * c;
    float h = Vector3(straight.x - g.x, 0, straight.z - g.z).magnitude();
    Vector3 p = t.position();
    // Direction on the ground plane from the gun to where the unit is now. The lag point keeps the
    // new distance h but the old bearing, so a turning gun bends the stream instead of swinging it
    // as a rigid rod.
    Vector3 w = Vector3(p.x - g.x, 0, p.z - g.z).normalized();
    Vector3 lag = Vector3(g.x + h * w.x, 0, g.z + h * w.z);
    // Share of the lag made up this frame, held to 1 so that a long frame can't overshoot the
    // barrel line.
    float k = Mathf::Clamp01(DeltaTime * SpringAmount);
    float mx = lag.x + (straight.x - lag.x) * k;
    float mz = lag.z + (straight.z - lag.z) * k;
    float ease = Mathf::Sin(c * Mathf::PI / 2);
    // Units near the barrel stay on the straight line; the lag gains full weight as the flight
    // time reaches 1.
    float s = Mathf::Clamp01(ease);
    float x = straight.x + (mx - straight.x) * s;
    float z = straight.z + (mz - straight.z) * s;
    float drop = Mathf::Clamp01(1 - Mathf::Sqrt(1 - c * c));
    // The slope bends from a.y at the barrel to 1.5 x (a.y + f.y) at full flight. With a.y = 0,
    // f.y = -1, distance 10 and time 0.6, drop is 0.2, the slope -0.3 and the unit 1.8 below the
    // gun. The unclamped time lets height go on changing after 1, when the reach along the barrel
    // has stopped growing.
    float y = g.y + FlyDistance * time * Mathf::Lerp(a.y, 3 * (a.y + 0.5f * (f.y - a.y)), drop);
    Vector3 next(x, y, z);
    Positions[i] = next;
    t.SetPosition(next);
    // The half makes a radius of the size. Start 0.2, maximum 1 and time 0.5 give an ease of 0.71
    // and a radius of about 0.45.
    Scales[i] = (StartScale + MaxScales[i] * ease) * 0.5f;
}

PaintMoveSystem::~PaintMoveSystem() { Release(); }

void PaintMoveSystem::Init(IUnitsList*, MeshPourPaint* paintPour, engine::Transform* gunTransform) {
    // A second call changes nothing until Release has run, so the arrays aren't allocated over
    // live ones.
    if (_nativeArrayCreated) return;
    _unitsTransformArray = engine::TransformAccessArray(kArraySize);  // room for every unit a frame moves
    _paintPour = paintPour;
    _gunTransform = gunTransform;
    _times = engine::NativeArray<float>(kArraySize, engine::Allocator::Persistent);
    _scales = engine::NativeArray<float>(kArraySize, engine::Allocator::Persistent);
    _maxScales = engine::NativeArray<float>(kArraySize, engine::Allocator::Persistent);
    _positions = engine::NativeArray<Vector3>(kArraySize, engine::Allocator::Persistent);
    _nativeArrayCreated = true;
}

void PaintMoveSystem::ResetAming() {
    _isAming = false;
    _targetDistance = _flyDistance;
    // The stream grows out of the barrel again, as CalculateDistance brings the distance up from
    // 0.
    _currentDistance = 0;
}

// Lasts only while _isAming is set; otherwise CalculateDistance puts _flyDistance back as the
// target.
void PaintMoveSystem::SetDistanceToAim(float distance) {
    _targetDistance = std::clamp(distance, _minDistance, _maxDistance);
}

void PaintMoveSystem::CalculateDistance() {
    float d = _targetDistance;
    if (!_isAming) _targetDistance = d = _flyDistance;
    if (_currentDistance == d) return;
    // Covers a share of the remaining gap each frame: with target 10, speed 5 and a frame of 0.02
    // s, the distance goes 0, 1, 1.9. Such steps only creep up on the target, hence the snap
    // within 0.1 below.
    _currentDistance += (d - _currentDistance) * Mathf::Clamp01(engine::Time::deltaTime() * _aimingSpeed);
    if (Mathf::Abs(_currentDistance - _targetDistance) < 0.1f) _currentDistance = _targetDistance;
}

void PaintMoveSystem::UpdatePositions() {
    MeshPourPaint* tube = _paintPour.Get();
    if (!_nativeArrayCreated || !tube || !_gunTransform) return;
    IUnitsList* list = tube->UnitsList();
    if (!list || list->Count() == 0) return;
    // A frame in which no camera rendered left the last job pending: finish it first.
    if (_completePending) CompleteAndEmpty();

    // Units beyond the arrays' size are left out of this frame's move.
    int count = std::min(list->Count(), kArraySize);
    for (int i = 0; i < count; ++i) {
        ::Tolvern::PaintUnitMover* mover = list->GetUnit(i)->PaintUnitMover();
        _times[i] = mover->FlyTime();
        _maxScales[i] = mover->MaxScale();
        // The job finds a unit's time and size by its transform's index, so the transforms must go
        // in in the same order, into an array emptied since the last job.
        _unitsTransformArray.Add(mover->Transform());
    }
    CalculateDistance();

    PositionUpdateJob job;
    job.Times = _times.data();
    job.MaxScales = _maxScales.data();
    job.Scales = _scales.data();
    job.Positions = _positions.data();
    job.GunPosition = _gunTransform->position();
    job.GunRotation = _gunTransform->rotation();
    // Read after CalculateDistance, so the job flies this frame's distance.
    job.FlyDistance = _currentDistance;
    job.SpringAmount = _springAmount;
    job.DeltaTime = engine::Time::deltaTime();
    job.StartScale = _startScale;
    _positionUpdateJobHandle = engine::JobSystem::Schedule(job, _unitsTransformArray);
    _completePending = true;

    // The job may still be filling both arrays here, so the tube gets the handle to wait on before
    // it reads them.
    tube->UpdatePoints(_positions, _scales, _positionUpdateJobHandle);

    // Small enough to be kept inside the callback without a heap block.
    uint32_t slot = handleSlot(), gen = handleGeneration();
    engine::FrameLoop::OnBeforeFirstCameraRender([self = this, slot, gen] {
        if (engine::Object::SlotAlive(slot, gen)) self->CompleteAndEmpty();
    });
}

// The transforms are cleared only once the job that moves them is done. The flag lets the callback
// and the next UpdatePositions both call this, with only the first having an effect.
void PaintMoveSystem::CompleteAndEmpty() {
    if (!_completePending) return;
    _completePending = false;
    _positionUpdateJobHandle.Complete();
    if (_unitsTransformArray.isCreated()) _unitsTransformArray.Clear();
}

// Waits for the job but keeps the transforms and the pending flag, so CompleteAndEmpty still has
// its clearing to do.
void PaintMoveSystem::ForceComplete() { _positionUpdateJobHandle.Complete(); }

void PaintMoveSystem::Release() {
    if (!_nativeArrayCreated) return;
    _nativeArrayCreated = false;
    // A callback still registered for this frame then returns without touching the released
    // transform array.
    _completePending = false;
    // The tube's chain reads these arrays behind the position job; nothing may still run on them.
    engine::JobSystem::CompleteAll();
    _times.Dispose();
    _scales.Dispose();
    _maxScales.Dispose();
    _positions.Dispose();
    _unitsTransformArray.Dispose();
}

}  // namespace Tolvern
