/*
 * Turns the live units of a paint stream into a tube mesh in stages spread over the frame.
 * LateUpdate has the move system place the units, and the move system answers by calling
 * UpdatePoints with its arrays and its running job. ApplyMesh waits for that job and copies the
 * places, and BuildOwed later runs the job structs one after another on the calling thread and
 * writes the mesh. _chainPending and _meshOwed mark how far a frame's places have come. The job
 * structs share the buffers allocated in Awake and overwrite each other's results, so their order
 * in BuildOwed matters.
 */
#include "paint/Stream/MeshPourPaint.h"

#include <algorithm>
#include <cmath>

#include "core/Colors/ColorHolder.h"
#include "core/Tween/TTween.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "paint/Shaders/TLShader.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "paint/Stream/UnitsList.h"

namespace Tolvern {

using engine::Mathf;
using engine::Vector3;

namespace {

// Quarter-circle ease that rounds the caps: 0 gives 0, 0.5 gives about 0.87 and 1 gives 1. The
// clamp keeps the root's argument from going negative.
float OutCirc(float x) {
    float c = Mathf::Clamp01(x) - 1;
    return Mathf::Sqrt(1 - c * c);
}

// One infinite or NaN component is enough to make the whole point unusable.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// 1. One base point per unit: its position, the direction to the next unit, its radius.
struct CalculateBasePointsJob : engine::IJobParallelFor {
    PathPoint* NativeBasePoints;
    const Vector3* Positions;
    const float* Scales;
    int BasePointsLenght;
    void Execute(int i) {
        // The last unit has no successor, so it takes the direction of the step that leads to it.
        // That reads index i - 1, so the job needs at least two units.
        Vector3 d = i + 1 < BasePointsLenght ? Positions[i + 1] - Positions[i] : Positions[i] - Positions[i - 1];
        d = d.normalized();
        Vector3 p = Positions[i];
        NativeBasePoints[i] = PathPoint(p.x, p.y, p.z, d.x, d.y, d.z, Scales[i]);
    }
};

// 2. The Bezier curve through the base points, sampled at N path points. The weights of a
// (unit count, N) pair are computed once into their table row and reused while the pair lasts.
struct CalculatePathPointsJob : engine::IJobParallelFor {
    // The base points serve as control points: the curve is pulled towards the units between the
    // ends rather than passing through them.
    const PathPoint* NativeBasePoints;
    PathPoint* NativePathPoints;
    const float* NativeFactorials;
    const double* DoubleFactorials;
    float* Weights;  // row i holds the weights of path point i
    // True when this pair has no table yet; each Execute then fills its own row before using it,
    // so rows don't depend on each other.
    bool FillWeights;
    float Segments;
    int BasePointCouunt;
    int RowLength;
    void Execute(int i) {
        // Segments equals N while i stops at N - 1, so t stays below 1. That keeps the unit index
        // j further down within the base points.
        float t = (1.0f / Segments) * static_cast<float>(i);
        int n = BasePointCouunt - 1;
        float* row = Weights + static_cast<size_t>(i) * RowLength;
        if (FillWeights) {
            bool single = BasePointCouunt <= MeshPourPaint::kSinglePrecisionUnits;
            for (int k = 0; k <= n; ++k) {
                if (single) {
                    // Bernstein weight n! / (k! (n - k)!) x (1 - t)^(n - k) x t^k. Dividing by one
                    // factorial after the other avoids forming their product, which could overflow
                    // although the quotient is small. With 3 units (n = 2) and t = 0.5 the row is
                    // 0.25, 0.5, 0.25.
                    row[k] = (NativeFactorials[n] / NativeFactorials[k]) / NativeFactorials[n - k] *
                             Mathf::Pow(1 - t, static_cast<float>(n - k)) * Mathf::Pow(t, static_cast<float>(k));
                } else {
                    // Past 34! single precision overflows; the same weight in double, rounded once.
                    double dt = t;
                    row[k] = static_cast<float>((DoubleFactorials[n] / DoubleFactorials[k]) / DoubleFactorials[n - k] *
                                                std::pow(1.0 - dt, n - k) * std::pow(dt, k));
                }
            }
        }
        // The directions are blended with the same weights as the positions, so the result isn't
        // of unit length; CalculateVerticesJob normalizes it before use.
        Vector3 position(0, 0, 0), direction(0, 0, 0);
        for (int k = 0; k <= n; ++k) {
            position += NativeBasePoints[k].Position * row[k];
            direction += NativeBasePoints[k].Direction * row[k];
        }
        // The radius doesn't follow the Bezier weights: it eases between two neighbouring units.
        // With 3 units and N = 7, path point 3 has t = 3/7 and ct = 1.29, so it lies 0.29 of the
        // way from unit 1 to unit 2 before easing.
        float ct = static_cast<float>(BasePointCouunt) * t;
        int j = static_cast<int>(ct);
        float s = NativeBasePoints[j].Scale;
        // The last unit has no neighbour at j + 1 to ease towards, so its radius holds to the end.
        float scale = j == BasePointCouunt - 1
                          ? s
                          : s + (NativeBasePoints[j + 1].Scale - s) *
                                    Mathf::Clamp01(TavrinTween::TTween::InOutSine(ct - static_cast<float>(j)));
        NativePathPoints[i] = PathPoint(position.x, position.y, position.z, direction.x, direction.y, direction.z, scale);
    }
};

// 3. The radius at the inner edge of each cap.
struct CalculateBaseScalesJob : engine::IJob {
    const PathPoint* NativePathPoints;
    float* BaseScales;
    int NativePathPointsLenght;
    int CupSegments;
    // Must run before the cap jobs, which overwrite these scales. With N = 7 and 3 cap segments it
    // reads points 2 and 3, while the caps rewrite points 0 to 2 and 6 to 4.
    void Execute() {
        BaseScales[0] = NativePathPoints[CupSegments - 1].Scale;
        BaseScales[1] = NativePathPoints[NativePathPointsLenght - CupSegments - 1].Scale;
    }
};

// 4 and 6. Running sums of squared steps along a cap, in index order; the accumulator carries
// over from the start cap into the end cap.
struct CalculateCupLenghtJob : engine::IJob {
    const PathPoint* NativePathPoints;
    float* NativeLenghtArray;
    // Shared accumulator: this job only adds to it, so BuildOwed zeroes it before the start cap.
    float* Lenght;
    int CupSegments;
    int ArrayCount;  // the end cap walks back from here; -1 for the start cap
    // Each entry holds the sum up to that point, and the last one equals the total CalculateCupJob
    // divides by. With every squared step equal to 1 and 3 segments, the start cap stores 0, 1, 2.
    // The end cap goes on from 2 and stores 0, 3, 4.
    void Execute() {
        for (int i = 0; i < CupSegments; ++i) {
            if (i == 0) {
                NativeLenghtArray[i] = 0;
                continue;
            }
            // i counts from the tip inwards for both caps; b is the neighbour one step nearer the
            // tip.
            int a = ArrayCount < 0 ? i : ArrayCount - i;
            int b = ArrayCount < 0 ? i - 1 : ArrayCount - i + 1;
            *Lenght += (NativePathPoints[a].Position - NativePathPoints[b].Position).sqrMagnitude();
            NativeLenghtArray[i] = *Lenght;
        }
    }
};

// 5 and 7. The cap narrows to a point along its running sums.
struct CalculateCupJob : engine::IJobParallelFor {
    PathPoint* NativePathPoints;
    const float* NativeLenghtArray;
    const float* BaseScales;
    const float* Lenght;
    int ArrayCount;  // -1 for the start cap
    // Selects the entry of BaseScales: 0 for the start cap, 1 for the end cap.
    int BaseIndex;
    // Point 0 is the tip and gets radius 0; the innermost point has ratio 1 and gets the full base
    // radius. With equal steps and 3 segments the middle point has ratio 1/2 at the start, about
    // 0.87 of the base radius, but 3/4 at the end, about 0.97, so the end cap is blunter.
    void Execute(int i) {
        int at = ArrayCount < 0 ? i : ArrayCount - i;
        float total = *Lenght;
        // All points on one spot leave nothing to divide by: the cap stays open.
        float ratio = total > 0 ? NativeLenghtArray[i] / total : 1.0f;
        NativePathPoints[at].SetScale(i == 0 ? 0.0f : OutCirc(ratio) * BaseScales[BaseIndex]);
    }
};

// The two caps' jobs by their direction: the start cap walks up from the first path point, the
// end cap back from the last one (index `last`).
struct CalculateStartCupLenghtJob : CalculateCupLenghtJob {
    CalculateStartCupLenghtJob(const PathPoint* points, float* lenghts, float* lenght, int cupSegments)
        : CalculateCupLenghtJob{{}, points, lenghts, lenght, cupSegments, -1} {}
};
struct CalculateStartCupJob : CalculateCupJob {
    CalculateStartCupJob(PathPoint* points, const float* lenghts, const float* baseScales, const float* lenght)
        : CalculateCupJob{{}, points, lenghts, baseScales, lenght, -1, 0} {}
};
struct CalculateEndCupLenghtJob : CalculateCupLenghtJob {
    CalculateEndCupLenghtJob(const PathPoint* points, float* lenghts, float* lenght, int cupSegments, int last)
        : CalculateCupLenghtJob{{}, points, lenghts, lenght, cupSegments, last} {}
};
struct CalculateEndCupJob : CalculateCupJob {
    CalculateEndCupJob(PathPoint* points, const float* lenghts, const float* baseScales, const float* lenght, int last)
        : CalculateCupJob{{}, points, lenghts, baseScales, lenght, last, 1} {}
};

// 8. A ring of vertices around each path point: Right x Scale turned about the direction by
// SideAngle x j, exactly as Quaternion::AngleAxis turns it, with the sines taken once per tube.
struct CalculateVerticesJob : engine::IJobParallelFor {
    const PathPoint* NativePathPoints;
    Vector3* NativeVertices;
    // Sine and cosine of half of each vertex's turn, since a quaternion is built from the half
    // angle.
    const float* SideSin;
    const float* SideCos;
    Vector3 Right;
    int Sides;
    void Execute(int i) {
        const PathPoint& p = NativePathPoints[i];
        Vector3 radius = Right * p.Scale;
        Vector3 axis = p.Direction.normalized();
        // A zero direction gives no axis to turn about. The identity then puts the whole ring on
        // one spot beside the path point instead of feeding a degenerate quaternion into the mesh.
        bool turn = axis.sqrMagnitude() != 0.0f;
        for (int j = 0; j < Sides; ++j) {
            engine::Quaternion q = turn ? engine::Quaternion(axis.x * SideSin[j], axis.y * SideSin[j], axis.z * SideSin[j], SideCos[j])
                                        : engine::Quaternion::identity;
            Vector3 v = p.Position + q * radius;
            // Never hand the renderer a point it cannot place.
            if (!Finite(v)) v = Finite(p.Position) ? p.Position : Vector3::zero;
            // Ring i fills the slots from i x Sides on, the layout CalculateTrianglesJob counts
            // on.
            NativeVertices[j + i * Sides] = v;
        }
    }
};

// 9. Two triangles per side between each ring and the one before it.
struct CalculateTrianglesJob : engine::IJobParallelFor {
    int* NativeTriangles;
    int SidesCount;
    // Band 0 lies between rings 0 and 1, so N rings make N - 1 bands. Each band writes its own
    // block of 6 x S indices, which keeps the bands independent.
    void Execute(int band) {
        int j = band + 1;
        int S = SidesCount;
        // a is the first vertex of ring j and b the first of the ring before it, which makes a - 1
        // the last vertex of that earlier ring.
        int a = j * S;
        int b = a - S;
        int* out = NativeTriangles + 6 * S * (j - 1);
        // The loop covers all sides but the last; the six writes after it close the ring back to
        // its first vertex. With 8 sides, band 0 starts with 9, 8, 1 and 8, 0, 1 and closes with
        // 8, 7, 0 and 8, 15, 7. The order of the three indices sets which way a face looks, so
        // keep it when editing.
        for (int i = 0; i < S - 1; ++i) {
            *out++ = a + i + 1;
            *out++ = a + i;
            *out++ = b + i + 1;
            *out++ = a + i;
            *out++ = b + i;
            *out++ = b + i + 1;
        }
        *out++ = a;
        *out++ = a - 1;
        *out++ = b;
        *out++ = a;
        *out++ = a + S - 1;
        *out++ = a - 1;
    }
};

}  // namespace

MeshPourPaint::MeshPourPaint() : _unitsList(std::make_unique<UnitsListOld>()) {}

// Calls ReleaseAll a second time when OnDestroy has run; _created is false by then, so nothing is
// disposed twice.
MeshPourPaint::~MeshPourPaint() { ReleaseAll(); }

// Refuses template values the job structs can't work with and logs the first one that fails. Awake
// stores the result in _valid, which keeps UpdatePoints from starting a chain.
bool MeshPourPaint::CheckTemplate() {
    const std::string& owner = gameObject()->templateName().empty() ? gameObject()->name() : gameObject()->templateName();
    auto refuse = [&](const std::string& why) {
        engine::Debug::LogError("MeshPourPaint template \"" + owner + "\" refused: " + why);
        return false;
    };
    if (_sides < 3) return refuse("_sides " + std::to_string(_sides) + " is below 3");
    if (_heightSegmentsPerPoint < 1)
        return refuse("_heightSegmentsPerPoint " + std::to_string(_heightSegmentsPerPoint) + " is below 1");
    // The shortest tube drawn has 3 units and so 2 x _heightSegmentsPerPoint - 1 path points. The
    // bound keeps index N - _cupSegments - 1 in CalculateBaseScalesJob from going below 0: with 4
    // segments per point N is 7, and 6 cap segments read index 0. One segment per point leaves no
    // cap size that passes.
    if (_cupSegments < 1 || _cupSegments > 2 * _heightSegmentsPerPoint - 2)
        return refuse("_cupSegments " + std::to_string(_cupSegments) + " is outside 1 .. 2 x _heightSegmentsPerPoint - 2 (" +
                      std::to_string(2 * _heightSegmentsPerPoint - 2) + ")");
    return true;
}

// Allocates every buffer at its largest size once, so the later steps only fill them. A refused
// template still gets its buffers, the per-side ones with length 0.
void MeshPourPaint::Awake() {
    _unitsList->Initialize();
    _mesh = std::make_shared<engine::Mesh>();
    _mesh->name = "PourPaint";
    _mesh->MarkDynamic();
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(_mesh);
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    _valid = CheckTemplate();
    _sideAngle = _valid ? 360.0f / static_cast<float>(_sides) : 0.0f;
    _nativeFactorials = engine::NativeArray<float>(kMaxPathPoints, engine::Allocator::Persistent);
    _doubleFactorials = engine::NativeArray<double>(kMaxPathPoints, engine::Allocator::Persistent);
    float f = 1;
    double d = 1;
    for (int k = 0; k < kMaxPathPoints; ++k) {
        // Entries 0 and 1 both stay 1. The float table runs to infinity beyond 34!, but those
        // entries aren't read, because CalculatePathPointsJob switches to the double table above
        // kSinglePrecisionUnits.
        if (k > 1) {
            f *= static_cast<float>(k);
            d *= k;
        }
        _nativeFactorials[k] = f;
        _doubleFactorials[k] = d;
    }
    _nativeBasePoints = engine::NativeArray<PathPoint>(kMaxPathPoints, engine::Allocator::Persistent);
    _nativePathPoints = engine::NativeArray<PathPoint>(kMaxPathPoints, engine::Allocator::Persistent);
    _baseScales = engine::NativeArray<float>(2, engine::Allocator::Persistent);
    _nativeLenghtArray = engine::NativeArray<float>(kMaxPathPoints, engine::Allocator::Persistent);
    _nativeFullLenght = engine::NativeArray<float>(1, engine::Allocator::Persistent);
    _weights = engine::NativeArray<float>(kWeightSlots * kMaxPathPoints * kMaxUnits, engine::Allocator::Persistent);
    int sides = _valid ? _sides : 0;
    _sideSin = engine::NativeArray<float>(sides, engine::Allocator::Persistent);
    _sideCos = engine::NativeArray<float>(sides, engine::Allocator::Persistent);
    for (int j = 0; j < sides; ++j) {
        // Half of the vertex's turn in radians: with 8 sides vertex 2 turns by 90 degrees and
        // stores the sine and cosine of 45.
        float half = _sideAngle * static_cast<float>(j) * Mathf::Deg2Rad * 0.5f;
        _sideSin[j] = Mathf::Sin(half);
        _sideCos[j] = Mathf::Cos(half);
    }
    _chainPositions = engine::NativeArray<Vector3>(kMaxUnits, engine::Allocator::Persistent);
    _chainScales = engine::NativeArray<float>(kMaxUnits, engine::Allocator::Persistent);
    _nativeVertices = engine::NativeArray<Vector3>(kMaxPathPoints * sides, engine::Allocator::Persistent);
    // Room for 99 bands of 6 indices per side, which is 4752 indices with 8 sides.
    _nativeTriangles = engine::NativeArray<int>((kMaxPathPoints * 6 - 6) * sides, engine::Allocator::Persistent);
    _created = true;
}

// The camera is looked up again only when the remembered one is gone or disabled. Without a camera
// the units aren't moved and no chain is started.
void MeshPourPaint::LateUpdate() {
    engine::Camera* cam = _currentCamera.Get();
    if (!cam || !cam->isActiveAndEnabled()) {
        cam = engine::Camera::main();
        _currentCamera = cam;
    }
    if (cam)
        if (::Tolvern::PaintMoveSystem* moves = PaintMoveSystem.Get()) moves->UpdatePositions();
}

// Only records what the chain will need, since the job may still be writing both arrays. The
// pointers are borrowed from the move system until ApplyMesh copies the values.
void MeshPourPaint::UpdatePoints(const engine::NativeArray<Vector3>& positions, const engine::NativeArray<float>& scales,
                                 engine::JobHandle moveJobHandle) {
    // A chain still waiting (no camera rendered since) is superseded by this frame's.
    _chainPending = false;
    _moveJobHandle = moveJobHandle;
    int count = _unitsList->Count();
    // Two units or fewer make no tube, so the renderer is switched off rather than left showing
    // the last mesh.
    if (count <= 2 || !_valid || !_created) {
        if (_meshRenderer && _meshRenderer->enabled) _meshRenderer->enabled = false;
        return;
    }
    if (_meshRenderer && !_meshRenderer->enabled) _meshRenderer->enabled = true;
    count = std::min(count, std::min(positions.Length(), kMaxUnits));

    // With 4 segments per point, 3 units give 7 path points and 26 units give 99. From 27 units on
    // the count is held at kMaxPathPoints, the size of the buffers, and the same curve is sampled
    // more coarsely.
    int n = (count - 1) * _heightSegmentsPerPoint - 1;
    if (n > kMaxPathPoints) {
        // Logged once per tube, as a long stream would otherwise repeat it each frame.
        if (!_clampLogged) {
            _clampLogged = true;
            engine::Debug::LogWarning("MeshPourPaint: " + std::to_string(n) + " path points asked for, " +
                                      std::to_string(kMaxPathPoints) + " drawn");
        }
        n = kMaxPathPoints;
    }
    _heightSegmenst = _nativePathPointsLenght = n;
    _chain.positions = positions.data();
    _chain.scales = scales.data();
    _chain.count = count;
    _chain.n = n;
    _chain.right = _baseTransform ? _baseTransform->right() : Vector3::right;
    _chainPending = true;

    uint32_t slot = handleSlot(), gen = handleGeneration();
    // The tube may be destroyed before the callback runs, so self is touched only if its slot
    // still holds the same generation.
    engine::FrameLoop::OnBeforeFirstCameraRender([self = this, slot, gen] {
        if (engine::Object::SlotAlive(slot, gen)) self->ApplyMesh();
    });
}

void MeshPourPaint::ApplyMesh() {
    if (!_chainPending) return;
    _chainPending = false;
    // The job writes the arrays copied below, so it has to finish first.
    _moveJobHandle.Complete();
    // The units' places of this frame are kept; the chain and the mesh are made from them when
    // the mesh (or the path points) is first read.
    std::copy_n(_chain.positions, _chain.count, _chainPositions.data());
    std::copy_n(_chain.scales, _chain.count, _chainScales.data());
    // _owed is the chain pointed at the tube's own copies, so the move system may refill its
    // arrays before the mesh is read. A tube still owed from an earlier frame is replaced by this
    // one.
    _owed = _chain;
    _owed.positions = _chainPositions.data();
    _owed.scales = _chainScales.data();
    _meshOwed = true;
    if (_mesh) _mesh->SetDeferredWrite(&MeshPourPaint::WriteOwedMesh, this);
    else BuildOwed();
}

void MeshPourPaint::WriteOwedMesh(void* self) { static_cast<MeshPourPaint*>(self)->BuildOwed(); }

// Const because PathPoints is a const getter that has to bring the buffers up to date; the cast is
// needed for the same reason.
void MeshPourPaint::SettleMesh() const {
    if (!_meshOwed) return;
    if (_mesh) _mesh->Settle();
    else const_cast<MeshPourPaint*>(this)->BuildOwed();
}

// A version other than the one noted at the end of BuildOwed means the mesh was written elsewhere
// since, so its indices can't be relied on.
bool MeshPourPaint::SameShapeApplied(int n) const {
    return _mesh && _mesh->version() == _appliedVersion && _appliedN == n && _appliedSides == _sides &&
           _mesh->subMeshCount() == 1 && _mesh->vertexCount() == n * _sides;
}

void MeshPourPaint::BuildOwed() {
    if (!_meshOwed) return;
    // Lowered before the mesh is touched, so a call that comes back in through WriteOwedMesh
    // during the writes below returns at once.
    _meshOwed = false;
    if (_mesh) _mesh->DropDeferredWrite(this);
    const int count = _owed.count, n = _owed.n;
    // The nine steps in their order; each step's indices are independent of one another.
    CalculateBasePointsJob basePoints{{}, _nativeBasePoints.data(), _owed.positions, _owed.scales, count};
    // Looks for a weight table made for this unit count and N. With two slots, a stream that flips
    // between 12 and 13 units reuses both tables instead of refilling one each time.
    int table = -1;
    for (int k = 0; k < kWeightSlots; ++k)
        if (_weightCount[k] == count && _weightN[k] == n) table = k;
    bool fill = table < 0;
    if (fill) {
        // No match: the slots are overwritten in turn. The slot is labelled here and its rows are
        // filled by the path point loop below, in the same call.
        table = _nextWeightSlot;
        _nextWeightSlot = (_nextWeightSlot + 1) % kWeightSlots;
        _weightCount[table] = count;
        _weightN[table] = n;
    }
    CalculatePathPointsJob pathPoints{{},
                                      _nativeBasePoints.data(),
                                      _nativePathPoints.data(),
                                      _nativeFactorials.data(),
                                      _doubleFactorials.data(),
                                      _weights.data() + static_cast<size_t>(table) * kMaxPathPoints * kMaxUnits,
                                      fill,
                                      static_cast<float>(n),
                                      count,
                                      kMaxUnits};
    // Reset for every build, or the caps would measure against sums of earlier tubes.
    _nativeFullLenght[0] = 0;
    CalculateBaseScalesJob baseScales{{}, _nativePathPoints.data(), _baseScales.data(), n, _cupSegments};
    CalculateStartCupLenghtJob startLenght(_nativePathPoints.data(), _nativeLenghtArray.data(), _nativeFullLenght.data(),
                                           _cupSegments);
    CalculateStartCupJob startCup(_nativePathPoints.data(), _nativeLenghtArray.data(), _baseScales.data(),
                                  _nativeFullLenght.data());
    CalculateEndCupLenghtJob endLenght(_nativePathPoints.data(), _nativeLenghtArray.data(), _nativeFullLenght.data(),
                                       _cupSegments, n - 1);
    CalculateEndCupJob endCup(_nativePathPoints.data(), _nativeLenghtArray.data(), _baseScales.data(),
                              _nativeFullLenght.data(), n - 1);
    CalculateVerticesJob vertices{{}, _nativePathPoints.data(), _nativeVertices.data(), _sideSin.data(), _sideCos.data(),
                                  _owed.right, _sides};
    // The start cap has to be finished before endLenght runs, because both caps share the length
    // array and the total. The vertices come last, as they read the scales the caps have just
    // changed.
    for (int i = 0; i < count; ++i) basePoints.Execute(i);
    for (int i = 0; i < n; ++i) pathPoints.Execute(i);
    baseScales.Execute();
    startLenght.Execute();
    for (int i = 0; i < _cupSegments; ++i) startCup.Execute(i);
    endLenght.Execute();
    for (int i = 0; i < _cupSegments; ++i) endCup.Execute(i);
    for (int i = 0; i < n; ++i) vertices.Execute(i);
    // Without a mesh the path points are still up to date for PathPoints.
    if (!_mesh) return;

    const std::span<const Vector3> ring(_nativeVertices.data(), static_cast<std::size_t>(n) * _sides);
    if (SameShapeApplied(n)) {
        // Same vertex count and the indices already there: only the positions move.
        _mesh->ClearNormals();
        _mesh->SetVerticesFrom(ring);
    } else {
        CalculateTrianglesJob triangles{{}, _nativeTriangles.data(), _sides};
        for (int band = 0; band < n - 1; ++band) triangles.Execute(band);
        // The old indices go first, since they could point past the end of a shorter vertex array.
        _mesh->Clear();
        _mesh->SetVerticesFrom(ring);
        // N - 1 bands of 6 indices per side: 7 path points and 8 sides give 288 indices.
        _mesh->SetIndicesFrom(std::span<const int>(_nativeTriangles.data(), static_cast<std::size_t>(n * 6 - 6) * _sides),
                              engine::MeshTopology::Triangles, 0, false);
    }
    _mesh->RecalculateNormals();
    // Taken after the last write above, so that this build's own changes don't count as foreign in
    // SameShapeApplied.
    _appliedVersion = _mesh->version();
    _appliedN = n;
    _appliedSides = _sides;
}

// Does nothing until Awake has found a renderer, so colours set earlier are not kept.
void MeshPourPaint::SetColors(Team team) {
    if (!_meshRenderer) return;
    if (auto m = _meshRenderer->material()) TLShader::Set(*m, ColorHolder::RandomizedTeam(team, false).Pour);
}

// The emptied mesh no longer has the expected vertex count, so the next build writes its indices
// again.
void MeshPourPaint::ClearMesh() {
    // Whatever was owed would be emptied at once.
    _meshOwed = false;
    if (_mesh) {
        _mesh->DropDeferredWrite(this);
        _mesh->Clear();
    }
}

void MeshPourPaint::OnDestroy() {
    engine::Debug::Log("MeshPourPaint Dispose");
    ReleaseAll();
}

void MeshPourPaint::ReleaseAll() {
    // The mesh outlives the tube (its filter, a reader): it gets what it is owed first. A chain
    // no camera took is dropped.
    SettleMesh();
    _chainPending = false;
    _moveJobHandle.Complete();
    if (!_created) return;
    // From here on UpdatePoints returns early, so no new chain can reach the released buffers.
    _created = false;
    _nativeFactorials.Dispose();
    _doubleFactorials.Dispose();
    _nativeBasePoints.Dispose();
    _nativePathPoints.Dispose();
    _baseScales.Dispose();
    _nativeLenghtArray.Dispose();
    _nativeFullLenght.Dispose();
    _weights.Dispose();
    _sideSin.Dispose();
    _sideCos.Dispose();
    _chainPositions.Dispose();
    _chainScales.Dispose();
    _nativeVertices.Dispose();
    _nativeTriangles.Dispose();
}

}  // namespace Tolvern
