/*
 * Sends line and circle hits on a non-walkable surface straight to PaintManager with the surface's
 * paintable renderer, adding no wave and marking no territory. A splash stamps the surface itself
 * first, then lets the base class reach the neighbours.
 */
#include "paint/PaintableEnvironment.h"

#include "paint/PaintManager.h"

namespace Tolvern {

void PaintableEnvironment::DrawLine(const WeaponProps& stats, Team team, engine::Vector3 startPos,
                                    engine::Vector3 endPos, float radius) {
    PaintManager::DrawLine(stats, PaintableRenderer(), startPos, endPos, radius, team);
}

void PaintableEnvironment::DrawCircle(const WeaponProps& stats, Team team, engine::Vector3 position,
                                      engine::Vector3, float radius) {
    PaintManager::DrawCircle(stats, PaintableRenderer(), position, radius, team);
}

void PaintableEnvironment::PaintSplash(const WeaponProps& stats, Team team, engine::Vector3 position,
                                       engine::Vector3 previousPosition, float radius) {
    // The stamp uses the lifted bounds point, but the base call needs the raw hit as its search
    // centre.
    PaintManager::DrawCircle(stats, PaintableRenderer(), GetPointOnObject(position), radius, team);
    PaintableObject::PaintSplash(stats, team, position, previousPosition, radius);
}

}  // namespace Tolvern
