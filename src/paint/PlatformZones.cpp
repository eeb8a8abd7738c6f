#include "paint/PlatformZones.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Tolvern::Paint {

void PlatformZones::Grid(std::unique_ptr<IGridProvider> grid) {
    _grid = std::move(grid);
    _cells = dynamic_cast<Int2D*>(_grid.get());
}

namespace {

void PutBits(std::vector<uint32_t>& key, float v) { key.push_back(std::bit_cast<uint32_t>(v)); }
void PutBits(std::vector<uint32_t>& key, const btVector3& v) {
    for (int i = 0; i < 3; ++i) PutBits(key, v[i]);
}

// How much wider than the rays' column the colliders are looked for: the overlap test decides
// shapes that only touch with a tolerance, and a shape listed that no ray meets costs nothing.
constexpr float kColumnMargin = 1;

}  // namespace

void PlatformZones::Init() {
    _renderer = GetComponent<engine::Renderer>();
    if (!_renderer) {
        engine::Debug::LogError("PlatformZones on " + name() + " has no renderer: its grid stays empty");
        Grid(std::make_unique<Int2D>(0, 0));
        return;
    }
    const engine::Bounds bounds = _renderer->bounds();
    const engine::GameObject* self = gameObject();
    const auto isOwn = [self](const engine::Collider* c) { return c && c->gameObject() == self; };
    ZoneSurfaceMemo* memo = _surfaceMemo.get();
    if (!memo) {
        InitByRaycast(bounds, isOwn);
        return;
    }
    std::vector<uint32_t> key = SurfaceKey(bounds, isOwn);
    if (memo->filled && !key.empty() && memo->round == _round && memo->key == key) {
        size_t k = 0;
        InitGrid(bounds, [&](engine::Vector3) { return k < memo->surface.size() && memo->surface[k++] != 0; });
        return;
    }
    InitByRaycast(bounds, isOwn);
    memo->surface.clear();
    IterateAllCells([&](int i, int j) { memo->surface.push_back(_grid->Item(i, j) != InvalidCell ? 1 : 0); });
    memo->round = _round;
    memo->key = std::move(key);
    memo->filled = !memo->key.empty();
}

void PlatformZones::InitByRaycast(const engine::Bounds& bounds,
                                  const std::function<bool(const engine::Collider*)>& isOwnCollider) {
    InitGrid(bounds, [&](engine::Vector3 origin) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), &hit, kRayLength,
                                        engine::LayerMask::kDefaultRaycastLayers) &&
               isOwnCollider(hit.collider);
    });
}

std::vector<uint32_t> PlatformZones::SurfaceKey(const engine::Bounds& bounds,
                                                const std::function<bool(const engine::Collider*)>& isOwnCollider) {
    const engine::Vector3 c = bounds.center, e = bounds.extents;
    for (float v : {c.x, c.y, c.z, e.x, e.y, e.z})
        if (!std::isfinite(v)) return {};
    std::vector<uint32_t> key;
    for (float v : {c.x, c.y, c.z, e.x, e.y, e.z}) PutBits(key, v);

    // The rays run from kRayRise above the top down kRayLength, over the bounds' X and Z; the
    // query takes the rays' layers and trigger setting, and lists colliders in id order, the
    // order in which a ray takes the first of two equally near hits.
    const float top = bounds.max().y + kRayRise;
    const engine::Vector3 center(c.x, top - kRayLength / 2, c.z);
    const engine::Vector3 half(std::fabs(e.x) + kColumnMargin, kRayLength / 2 + kColumnMargin,
                               std::fabs(e.z) + kColumnMargin);
    std::vector<engine::Collider*> found(32);
    int n;
    while ((n = engine::Physics::OverlapBoxNonAlloc(center, half, found, engine::Quaternion::identity,
                                                    engine::LayerMask::kDefaultRaycastLayers)) ==
           static_cast<int>(found.size()))
        found.resize(found.size() * 2);

    for (int k = 0; k < n; ++k) {
        const engine::PhysicsBody* body = found[k]->body();
        if (!body) return {};
        key.push_back(isOwnCollider(found[k]) ? 1 : 0);
        const engine::ShapeSize& s = body->size;
        key.push_back(static_cast<uint32_t>(s.kind));
        PutBits(key, s.halfExtents);
        PutBits(key, s.radius);
        PutBits(key, s.height);
        key.push_back(static_cast<uint32_t>(s.axis));
        key.push_back(static_cast<uint32_t>(s.vertices.size()));
        for (const btVector3& v : s.vertices) PutBits(key, v);
        key.push_back(static_cast<uint32_t>(s.triangles.size()));
        for (int t : s.triangles) key.push_back(static_cast<uint32_t>(t));
        const btMatrix3x3& basis = body->pose.getBasis();
        for (int r = 0; r < 3; ++r) PutBits(key, basis[r]);
        PutBits(key, body->pose.getOrigin());
    }
    return key;
}

int PlatformZones::GetIterationsByRadius(float radius) {
    int whole = ToIntTruncated(radius);
    int n = ToIntTruncated(radius * 0.5f) - ((radius - static_cast<float>(whole)) <= 0.001f ? 1 : 0);
    return n < 0 ? 0 : n;
}

void PlatformZones::GetArrayIndex(float posX, float posZ, int* x, int* y) const {
    int i = ToIntTruncated((posX - _minX) / _round);
    int j = ToIntTruncated((posZ - _minZ) / _round);
    int maxI = _grid ? _grid->Height() - 1 : -1;
    int maxJ = _grid ? _grid->Width() - 1 : -1;
    if (i > maxI) i = maxI;
    if (j > maxJ) j = maxJ;
    if (i < 0) i = 0;
    if (j < 0) j = 0;
    *x = i;
    *y = j;
}

void PlatformZones::SetTeam(int x, int y, int code) {
    // Cells off the platform's surface stay off it: paint over a hole is not territory.
    if (_grid->Item(x, y) == InvalidCell) return;
    _grid->Item(x, y, code);
}

void PlatformZones::SetZonesTeam(int x, int y, int code, int n) {
    for (int i = x - n; i <= x + n; ++i)
        for (int j = y - n; j <= y + n; ++j)
            if (_grid->IsIndexOk(i, j)) SetTeam(i, j, code);
}

void PlatformZones::SetPaintedCircle(Team team, float posX, float posZ, float radius) {
    if (!_grid) return;
    int x, y;
    GetArrayIndex(posX, posZ, &x, &y);
    try {
        SetZonesTeam(x, y, static_cast<int>(team) + 1, GetIterationsByRadius(radius));
    } catch (const engine::IndexOutOfRangeException&) {
    }
}

void PlatformZones::SetPaintedLine(Team team, float startX, float startZ, float endX, float endZ, float radius) {
    if (!_grid) return;
    float dx = endX - startX, dz = endZ - startZ;
    float length = std::sqrt(dx * dx + dz * dz);
    float dirX = 0, dirZ = 0;
    if (length > 1e-5f) {
        dirX = dx / length;
        dirZ = dz / length;
    }
    int count = ToIntTruncated(length * 0.5f);
    if (count <= 0) return;
    float stepX = (length / count) * dirX, stepZ = (length / count) * dirZ;
    int n = GetIterationsByRadius(radius);
    int code = static_cast<int>(team) + 1;
    float px = startX, pz = startZ;
    try {
        for (int k = 0; k < count; ++k) {
            int x, y;
            GetArrayIndex(px, pz, &x, &y);
            SetZonesTeam(x, y, code, n);
            px += stepX;
            pz += stepZ;
        }
    } catch (const engine::IndexOutOfRangeException&) {
    }
}

bool PlatformZones::CanSwimOnPoint(Team team, float posX, float posZ) const {
    if (!_grid || _grid->Height() == 0 || _grid->Width() == 0) return false;
    int x, y;
    GetArrayIndex(posX, posZ, &x, &y);
    return _grid->Item(x, y) == static_cast<int>(team) + 1;
}

namespace {

// Cells holding each of four codes, four or eight cells at a time: each lane adds the -1 of
// its comparison, so the sum stays exact in 32 bits for any grid of up to 2^31 cells. Compiled
// for the wider vectors too where the processor has them, chosen when the program starts (not
// in the sanitizer builds: the choice runs while the program is loaded, before the sanitizer's
// runtime is up, and its instrumented code crashes there).
typedef int32_t Lanes __attribute__((vector_size(32)));
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void CountFourCodes(const int32_t* cells, size_t n, const int32_t (&codes)[4], int64_t (&counts)[4]) {
    Lanes w0, w1, w2, w3;
    for (int l = 0; l < 8; ++l) w0[l] = codes[0], w1[l] = codes[1], w2[l] = codes[2], w3[l] = codes[3];
    size_t i = 0;
    // Flushed every 2^28 blocks so the lanes never overflow.
    while (i + 8 <= n) {
        const size_t end = i + std::min<size_t>((n - i) / 8, size_t{1} << 28) * 8;
        Lanes c0 = {}, c1 = {}, c2 = {}, c3 = {};
        for (; i < end; i += 8) {
            Lanes v;
            std::memcpy(&v, cells + i, sizeof v);
            c0 += v == w0;
            c1 += v == w1;
            c2 += v == w2;
            c3 += v == w3;
        }
        for (int l = 0; l < 8; ++l) counts[0] -= c0[l], counts[1] -= c1[l], counts[2] -= c2[l], counts[3] -= c3[l];
    }
    for (; i < n; ++i)
        for (int k = 0; k < 4; ++k) counts[k] += cells[i] == codes[k];
}

}  // namespace

void PlatformZones::CalculatePaint(std::span<int> paintAmount) const {
    if (!_grid) return;
    // Only codes 1..15 are team paint (15 marks cells off the surface); a code the caller has no
    // slot for is skipped instead of overrunning it.
    const int counted = std::min<int>(static_cast<int>(paintAmount.size()), 15);
    if (_cells && counted <= 4) {
        std::span<const int32_t> cells = _cells->Cells();
        int32_t codes[4];
        for (int k = 0; k < 4; ++k) codes[k] = k < counted && k + 1 != InvalidCell ? k + 1 : 0;
        int64_t counts[4] = {};
        CountFourCodes(cells.data(), cells.size(), codes, counts);
        for (int k = 0; k < counted; ++k)
            if (codes[k] != 0) paintAmount[k] += static_cast<int>(counts[k]);
        return;
    }
    int tally[17] = {};
    if (_cells) {
        // Four tallies side by side, so neighbouring cells of one code do not wait on each other.
        int lanes[4][17] = {};
        std::span<const int32_t> cells = _cells->Cells();
        auto bin = [](int32_t code) { return static_cast<uint32_t>(code) < 16u ? static_cast<uint32_t>(code) : 16u; };
        size_t n = 0;
        for (; n + 4 <= cells.size(); n += 4) {
            ++lanes[0][bin(cells[n])];
            ++lanes[1][bin(cells[n + 1])];
            ++lanes[2][bin(cells[n + 2])];
            ++lanes[3][bin(cells[n + 3])];
        }
        for (; n < cells.size(); ++n) ++lanes[0][bin(cells[n])];
        for (int b = 0; b < 17; ++b) tally[b] = lanes[0][b] + lanes[1][b] + lanes[2][b] + lanes[3][b];
    } else {
        int h = _grid->Height(), w = _grid->Width();
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                int code = _grid->Item(i, j);
                ++tally[static_cast<uint32_t>(code) < 16u ? code : 16];
            }
    }
    for (int code = 1; code < 16; ++code) {
        if (code == InvalidCell) continue;
        if (static_cast<size_t>(code - 1) < paintAmount.size()) paintAmount[code - 1] += tally[code];
    }
}

void PlatformZones::Clear() {
    IterateAllCells([&](int i, int j) {
        if (_grid->Item(i, j) != InvalidCell) _grid->Item(i, j, EmptyCell);
    });
}

void PlatformZones::RemoveTeamPaint(Team team) {
    int code = static_cast<int>(team) + 1;
    IterateAllCells([&](int i, int j) {
        if (_grid->Item(i, j) == code) _grid->Item(i, j, EmptyCell);
    });
}

engine::Vector3 PlatformZones::GetZonePosition(int indexX, int indexZ) const {
    return {_minX + _zoneDistance * indexX, _bounds.max().y, _minZ + _zoneDistanceZ * indexZ};
}

}  // namespace Tolvern::Paint
