#include "paint/PlatformZones.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Tolvern::Paint {

void PlatformZones::Grid(std::unique_ptr<IGridProvider> grid) {
    _grid = std::move(grid);
    _cells = dynamic_cast<Int2D*>(_grid.get());
}

void PlatformZones::Init() {
    _renderer = GetComponent<engine::Renderer>();
    if (!_renderer) {
        engine::Debug::LogError("PlatformZones on " + name() + " has no renderer: its grid stays empty");
        Grid(std::make_unique<Int2D>(0, 0));
        return;
    }
    const engine::GameObject* self = gameObject();
    InitByRaycast(_renderer->bounds(), [self](const engine::Collider* c) { return c && c->gameObject() == self; });
}

void PlatformZones::InitByRaycast(const engine::Bounds& bounds,
                                  const std::function<bool(const engine::Collider*)>& isOwnCollider) {
    InitGrid(bounds, [&](engine::Vector3 origin) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), &hit, 20,
                                        engine::LayerMask::kDefaultRaycastLayers) &&
               isOwnCollider(hit.collider);
    });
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

void PlatformZones::CalculatePaint(std::span<int> paintAmount) const {
    if (!_grid) return;
    // Tally every code first, then hand out the ones the caller counts: cells of teams the
    // caller does not count (or codes from elsewhere) are skipped instead of overrunning it.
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
