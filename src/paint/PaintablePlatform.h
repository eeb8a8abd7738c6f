#pragma once
// A walkable paintable: a hit puts colour on its mask, a wave on its wave texture and the
// team's marks in its territory grid.
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "paint/PaintableObject.h"

namespace Tolvern {

namespace Paint {
class PlatformZones;
}

class PaintablePlatform : public PaintableObject {
public:
    // Raised by CacheObject after the paintable announcement, so a platform is announced to both.
    static inline engine::StaticEvent<PaintablePlatform*> OnAdded;

    void Init() override;
    void CacheObject() override;
    void DrawLine(const WeaponProps& stats, Team team, engine::Vector3 startPos, engine::Vector3 endPos,
                  float radius) override;
    void DrawCircle(const WeaponProps& stats, Team team, engine::Vector3 position, engine::Vector3 previousPosition,
                    float radius) override;
    void DrawWave(engine::Vector3 position, engine::Vector3 previousPosition, float radius) override;
    void PaintSplash(const WeaponProps& stats, Team team, engine::Vector3 position, engine::Vector3 previousPosition,
                     float radius) override;

    // Whether a swimmer of `team` has its own paint under `position`.
    bool CanSwimOnPoint(Team team, engine::Vector3 position) const;

    Paint::PlatformZones* PlatformZones() const { return _platformZones; }

private:
    Paint::PlatformZones* _platformZones = nullptr;
};

}  // namespace Tolvern
