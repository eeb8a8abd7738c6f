#pragma once
// A non-walkable paintable (walls, props): a hit only puts colour on its mask.
#include "paint/PaintableObject.h"

namespace Tolvern {

class PaintableEnvironment : public PaintableObject {
public:
    void DrawLine(const WeaponProps& stats, Team team, engine::Vector3 startPos, engine::Vector3 endPos,
                  float radius) override;
    void DrawCircle(const WeaponProps& stats, Team team, engine::Vector3 position, engine::Vector3 previousPosition,
                    float radius) override;
    void PaintSplash(const WeaponProps& stats, Team team, engine::Vector3 position, engine::Vector3 previousPosition,
                     float radius) override;
};

}  // namespace Tolvern
