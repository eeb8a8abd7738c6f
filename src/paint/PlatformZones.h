#pragma once
// The territory grid of a walkable platform: a coarse CPU copy of who painted where, over the
// platform renderer's world bounds. Rows (x) run along world X, columns (y) along world Z;
// cells are looked up in `_round`-unit squares. Codes: 0 empty, team + 1 painted, 15 not part
// of the platform's top surface.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "core/Team.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "paint/IGridProvider.h"
#include "paint/Int2D.h"

namespace engine {
class Collider;
class Renderer;
}

namespace Tolvern::Paint {

// A platform's surface cells as one start-up sampled them, with everything that sampling
// depended on. A level keeps one per platform and hands it to the next copy of the same platform,
// which lays its grid out of it instead of casting a ray per cell (the costly part of loading a
// level again) when its own sampling would depend on exactly the same: the same cell size and
// the same SurfaceKey, bit for bit.
struct ZoneSurfaceMemo {
    bool filled = false;
    int round = 0;
    std::vector<uint32_t> key;      // PlatformZones::SurfaceKey of the sampling
    std::vector<uint8_t> surface;  // 1 where the cell is the platform's top, rows outer
};

class PlatformZones : public engine::MonoBehaviour {
public:
    // When set, Init reuses the memo's cells when they were sampled with the same cell size and
    // SurfaceKey, and samples afresh and fills the memo otherwise.
    std::shared_ptr<ZoneSurfaceMemo> _surfaceMemo;

    static constexpr int InvalidCell = 15;
    static constexpr int EmptyCell = 0;

    // Builds the grid over the world bounds of the renderer on the same object, sampling the
    // surface with rays against the physics world: a cell is surface when its ray first meets a
    // collider of this object. Without a renderer the grid stays empty and an error is logged.
    void Init();

    // Builds the grid over `bounds` and marks each cell by `hitsPlatform(origin)`: whether a ray
    // cast straight down from that point meets the platform itself. Samples are spaced
    // size.x / Height along X and size.z / Width along Z, so they stay on the platform whatever
    // its proportions.
    template <class HitTest>
    void InitGrid(const engine::Bounds& bounds, HitTest hitsPlatform);

    // The start-up sampling through the physics world: a cell is surface when a ray cast straight
    // down (20 units, default raycast layers) first meets a collider `isOwnCollider` accepts.
    // The component's Init passes the renderer's world bounds and "belongs to this platform".
    void InitByRaycast(const engine::Bounds& bounds, const std::function<bool(const engine::Collider*)>& isOwnCollider);

    // What InitByRaycast over `bounds` depends on besides the cell size, as exact bits: the
    // bounds and every collider its rays could meet (those the same query filter finds in the
    // column the rays sweep, a little wider), in the order the rays break ties in, each with its
    // shape in world units, its world pose and whether `isOwnCollider` accepts it. Two equal
    // keys sample equal grids. Empty (no key: sample every time) for bounds that are not finite.
    static std::vector<uint32_t> SurfaceKey(const engine::Bounds& bounds,
                                            const std::function<bool(const engine::Collider*)>& isOwnCollider);

    void SetPaintedCircle(Team team, float posX, float posZ, float radius);
    void SetPaintedLine(Team team, float startX, float startZ, float endX, float endZ, float radius);
    // False on an empty grid (a platform narrower than one cell).
    bool CanSwimOnPoint(Team team, float posX, float posZ) const;
    // Adds 1 to paintAmount[code - 1] per painted cell; codes beyond the array are not counted.
    void CalculatePaint(std::span<int> paintAmount) const;
    void Clear();
    void RemoveTeamPaint(Team team);

    static int GetIterationsByRadius(float radius);
    // World point of a cell's sample: (min.x + X spacing * indexX, max.y, min.z + Z spacing * indexZ).
    engine::Vector3 GetZonePosition(int indexX, int indexZ) const;

    IGridProvider* Grid() const { return _grid.get(); }
    void Grid(std::unique_ptr<IGridProvider> grid);

    int Round() const { return _round; }
    void Round(int round) { _round = round; }

private:
    // The start-up rays start this far above the bounds' top and reach this far down.
    static constexpr float kRayRise = 7;
    static constexpr float kRayLength = 20;

    // Float to int as the runtime converts: truncation, and the most negative int for values
    // that do not fit (infinities, NaN).
    static int ToIntTruncated(float v) {
        if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT_MIN;
        return static_cast<int>(v);
    }
    void GetArrayIndex(float posX, float posZ, int* x, int* y) const;
    void SetZonesTeam(int x, int y, int code, int n);
    void SetTeam(int x, int y, int code);
    template <class Action>
    void IterateAllCells(Action action);

    int _round = 2;
    engine::Renderer* _renderer = nullptr;
    float _zoneDistance = 0;   // X spacing of the start-up samples
    float _zoneDistanceZ = 0;  // Z spacing of the start-up samples
    std::unique_ptr<IGridProvider> _grid;
    Int2D* _cells = nullptr;  // _grid when it is an Int2D: the count walks its cells directly
    engine::Bounds _bounds;
    float _minX = 0, _minZ = 0;  // _bounds.min(), kept for the lookups
};

template <class Action>
void PlatformZones::IterateAllCells(Action action) {
    if (!_grid) return;
    int h = _grid->Height(), w = _grid->Width();
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) action(i, j);
}

template <class HitTest>
void PlatformZones::InitGrid(const engine::Bounds& bounds, HitTest hitsPlatform) {
    _bounds = bounds;
    engine::Vector3 size = bounds.size(), min = bounds.min();
    int round = _round > 0 ? _round : 1;
    auto count = [](float v) { return static_cast<uint16_t>(std::clamp(ToIntTruncated(v), 0, 65535)); };
    Grid(std::make_unique<Int2D>(count(size.x / round), count(size.z / round)));
    _minX = min.x;
    _minZ = min.z;
    int h = _grid->Height(), w = _grid->Width();
    _zoneDistance = h > 0 ? size.x / h : 0;
    _zoneDistanceZ = w > 0 ? size.z / w : 0;
    float top = bounds.max().y + kRayRise;
    IterateAllCells([&](int i, int j) {
        engine::Vector3 origin(_minX + _zoneDistance * i, top, _minZ + _zoneDistanceZ * j);
        _grid->Item(i, j, hitsPlatform(origin) ? EmptyCell : InvalidCell);
    });
}

}  // namespace Tolvern::Paint
