#pragma once
// The visible paint stream of a stream gun: one dynamic tube mesh through the gun's live units,
// newest at the barrel. From the units' places of a frame a chain of nine steps smooths the
// units into a Bezier curve sampled at N path points, gives each a radius, narrows both ends
// into caps, builds a ring of vertices per point and stitches the rings into triangles. Before
// the first camera renders, the frame's places are kept (the units' position job completed);
// the chain runs and the mesh is rebuilt from them at the first read of the mesh or of the path
// points after that (the mesh's deferred write), so a frame nobody draws costs no tube. The tube
// also owns the gun's unit list and drives the move system.
//
// The mesh is built from world positions, so the tube object stays at the origin, unrotated and
// unscaled (the gun detaches it to the scene root).
#include <memory>
#include <string>

#include "core/Team.h"
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "paint/Stream/UnitsList.h"

namespace engine {
class Camera;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {

class PaintMoveSystem;

struct PathPoint {
    engine::Vector3 Position;
    engine::Vector3 Direction;
    float Scale = 0;

    PathPoint() = default;
    PathPoint(float px, float py, float pz, float dx, float dy, float dz, float scale)
        : Position(px, py, pz), Direction(dx, dy, dz), Scale(scale) {}
    void SetScale(float scale) { Scale = scale; }
};

class MeshPourPaint : public engine::Behaviour {
public:
    static constexpr int kMaxPathPoints = 100;
    // The single-precision factorials stay finite up to 34!, so up to this many units the
    // weights follow them exactly; longer tubes weigh in double.
    static constexpr int kSinglePrecisionUnits = 35;

    // --- template values
    int _sides = 8;
    int _heightSegmentsPerPoint = 4;
    float _roughness = 0.1f;  // not used
    bool _debug = false;      // not used
    int _cupSegments = 3;

    MeshPourPaint();
    ~MeshPourPaint() override;

    IUnitsList* UnitsList() const { return _unitsList.get(); }
    void UnitsList(std::unique_ptr<IUnitsList> list) { _unitsList = std::move(list); }
    // Set by the gun; null once the gun (which carries it) is gone.
    engine::Handle<::Tolvern::PaintMoveSystem> PaintMoveSystem;

    // Called by the move system once a frame with its arrays and its job; schedules the chain.
    void UpdatePoints(const engine::NativeArray<engine::Vector3>& positions, const engine::NativeArray<float>& scales,
                      engine::JobHandle moveJobHandle);
    // The tube material's colours: the team's stream colours this match.
    void SetColors(Team team);
    void ClearMesh();
    void SetBaseTransform(engine::Transform* t) { _baseTransform = t; }
    engine::Transform* BaseTransform() const { return _baseTransform; }

    std::shared_ptr<engine::Mesh> Mesh() const { return _mesh; }
    int HeightSegments() const { return _heightSegmenst; }
    // False when the template values were refused at creation; such a tube builds nothing.
    bool IsValid() const { return _valid; }
    bool ChainPending() const { return _chainPending; }
    const engine::NativeArray<PathPoint>& PathPoints() const {
        SettleMesh();
        return _nativePathPoints;
    }
    const engine::NativeArray<float>& Factorials() const { return _nativeFactorials; }

    // Keeps this frame's unit places for the mesh (the pre-render step); the mesh is rebuilt
    // from them when read.
    void ApplyMesh();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool CheckTemplate();
    void ReleaseAll();
    // The owed chain and mesh rewrite, from the places kept at the last ApplyMesh.
    void BuildOwed();
    static void WriteOwedMesh(void* self);
    void SettleMesh() const;

    int _heightSegmenst = 0;
    float _sideAngle = 0;
    std::shared_ptr<engine::Mesh> _mesh;
    engine::Transform* _baseTransform = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
    std::unique_ptr<IUnitsList> _unitsList;
    engine::NativeArray<float> _nativeFactorials;
    engine::NativeArray<double> _doubleFactorials;  // for tubes longer than 35 units
    engine::NativeArray<PathPoint> _nativeBasePoints;
    engine::NativeArray<PathPoint> _nativePathPoints;
    int _nativePathPointsLenght = 0;
    engine::NativeArray<engine::Vector3> _nativeVertices;
    engine::NativeArray<float> _baseScales;
    engine::NativeArray<float> _nativeLenghtArray;
    engine::NativeArray<float> _nativeFullLenght;
    engine::NativeArray<int> _nativeTriangles;
    // The curve's weights depend only on the unit count and N, which change only when a unit
    // comes or goes: the last two tables are kept (rows of kMaxUnits weights per path point).
    static constexpr int kWeightSlots = 2;
    static constexpr int kMaxUnits = 50;
    engine::NativeArray<float> _weights;
    int _weightCount[kWeightSlots] = {0, 0};
    int _weightN[kWeightSlots] = {0, 0};
    int _nextWeightSlot = 0;
    // The half-angle sines and cosines of each ring vertex's turn, as AngleAxis takes them.
    engine::NativeArray<float> _sideSin, _sideCos;
    engine::JobHandle _moveJobHandle;
    // What a frame's chain is made from: the move system's arrays until the pre-render step,
    // then the tube's own copies.
    struct ChainInput {
        const engine::Vector3* positions = nullptr;
        const float* scales = nullptr;
        int count = 0;
        int n = 0;
        engine::Vector3 right;
    };
    ChainInput _chain, _owed;
    engine::NativeArray<engine::Vector3> _chainPositions;
    engine::NativeArray<float> _chainScales;
    bool _meshOwed = false;
    engine::Handle<engine::Camera> _currentCamera;
    bool _valid = true;
    bool _created = false;
    bool _chainPending = false;
    bool _clampLogged = false;
    // The tube's indices depend only on its path points and sides: while the mesh is the one
    // last written here (its version) with the same shape, they stay and are not rebuilt.
    bool SameShapeApplied(int n) const;
    unsigned _appliedVersion = 0;
    int _appliedN = -1;
    int _appliedSides = -1;
};

}  // namespace Tolvern
