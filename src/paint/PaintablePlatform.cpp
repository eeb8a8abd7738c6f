/*
 * Turns each hit on a walkable surface into up to three effects: paint and a wave, both through
 * PaintManager, and team marks in the territory grid that CanSwimOnPoint later reads. Init must
 * succeed before any line, circle or swim query, since those use the grid without a null check. A
 * splash treats this platform first and its neighbours afterwards.
 */
#include "paint/PaintablePlatform.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "paint/PaintManager.h"
#include "paint/PlatformZones.h"

namespace Tolvern {

void PaintablePlatform::Init() {
    PaintableObject::Init();
    _platformZones = GetComponent<Paint::PlatformZones>();
    if (!_platformZones) throw engine::NullReferenceException();
    _platformZones->Init();
}

// The base announcement comes first, so listeners for platforms run once the object has been
// announced as a paintable.
void PaintablePlatform::CacheObject() {
    PaintableObject::CacheObject();
    OnAdded.Raise(this);
}

// The grid is marked directly, so territory follows hits even while the manager draws nothing.
void PaintablePlatform::DrawLine(const WeaponProps& stats, Team team, engine::Vector3 startPos,
                                 engine::Vector3 endPos, float radius) {
    PaintManager::DrawLine(stats, PaintableRenderer(), startPos, endPos, radius, team);
    PaintManager::AddWave(PaintableRenderer(), startPos, endPos, radius);
    _platformZones->SetPaintedLine(team, startPos.x, startPos.z, endPos.x, endPos.z, radius);
}

void PaintablePlatform::DrawCircle(const WeaponProps& stats, Team team, engine::Vector3 position,
                                   engine::Vector3 previousPosition, float radius) {
    PaintManager::DrawCircle(stats, PaintableRenderer(), position, radius, team);
    PaintManager::AddWave(PaintableRenderer(), position, previousPosition, radius);
    // Only x and z reach the grid, so height has no effect on territory. Cells past the edge are
    // dropped: on the tests' 8 x 8 grid, radius 2.5 at (0.5, 0, 0.5) marks 4 cells instead of 9.
    _platformZones->SetPaintedCircle(team, position.x, position.z, radius);
}

void PaintablePlatform::DrawWave(engine::Vector3 position, engine::Vector3 previousPosition, float radius) {
    PaintManager::AddWave(PaintableRenderer(), position, previousPosition, radius);
}

void PaintablePlatform::PaintSplash(const WeaponProps& stats, Team team, engine::Vector3 position,
                                    engine::Vector3 previousPosition, float radius) {
    // Both positions are moved onto the surface so that the wave runs between two points at
    // surface level.
    DrawCircle(stats, team, GetPointOnObject(position), GetPointOnObject(previousPosition), radius);
    PaintableObject::PaintSplash(stats, team, position, previousPosition, radius);
}

bool PaintablePlatform::CanSwimOnPoint(Team team, engine::Vector3 position) const {
    return _platformZones->CanSwimOnPoint(team, position.x, position.z);
}

}  // namespace Tolvern
