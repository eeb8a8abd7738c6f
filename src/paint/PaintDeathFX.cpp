/*
 * Erases a dead team from all platform grids at once, then plays a ring that is only visual. Each
 * death adds a ring to a list, and every frame grows the rings and sends their radius to all
 * platforms. A ring that reaches the final radius recolours its slot and leaves the list.
 */
#include "paint/PaintDeathFX.h"

#include <algorithm>

#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "engine/math/Vector4.h"
#include "engine/time/Time.h"
#include "match/IComponentsCache.h"
#include "paint/PaintableRenderer.h"
#include "paint/PaintablePlatform.h"
#include "paint/PlatformZones.h"

namespace Tolvern {

void PaintDeathFX::Awake() {
    _deadTeamsToPaint.reserve(16);  // rings are few; keeps a death from allocating mid-match
    SetEnabled(false);
}

void PaintDeathFX::OnDisable() { _deadTeamsToPaint.clear(); }

void PaintDeathFX::PaintDeadTeam(Team team, engine::Vector3 fromPosition) {
    Game::Cache().Platforms().ForEach([team](engine::GameObject* const&, PaintablePlatform* const& platform) {
        platform->PlatformZones()->RemoveTeamPaint(team);
        platform->PaintableRenderer()->EnableDeathPaint();
    });
    // The slot is looked up once here, so the ring keeps the same one until it ends.
    _deadTeamsToPaint.push_back({0.0f, static_cast<int>(ColorHolder::GetRandomizedTeam(team)), fromPosition});
}

void PaintDeathFX::Update() {
    IComponentsCache& cache = Game::Cache();
    for (std::size_t i = 0; i < _deadTeamsToPaint.size();) {
        DeadTeamToPaint& ring = _deadTeamsToPaint[i];
        // The clamp makes the last radius equal the final distance exactly, which the equality
        // test below relies on. With 20 units, speed 100 and 60 frames a second, that takes about
        // 12 frames.
        ring.Distance = std::min(ring.Distance + engine::Time::deltaTime() * _deathPaintSpeed, _deathPaintDistance);
        const engine::Vector4 range(ring.Position.x, ring.Position.y, ring.Position.z, ring.Distance);
        const int slot = ring.Team;
        // Two-word captures stay inside the callback's own storage: no allocation per frame.
        cache.Platforms().ForEach([&range, slot](engine::GameObject* const&, PaintablePlatform* const& platform) {
            platform->PaintableRenderer()->SetDeadRange(range, slot);
        });
        if (ring.Distance == _deathPaintDistance) {
            const engine::Color death = ColorHolder::DeathPaintColor();
            cache.Platforms().ForEach([&death, slot](engine::GameObject* const&, PaintablePlatform* const& platform) {
                platform->PaintableRenderer()->DisableDeathPaint();
                platform->PaintableRenderer()->SetTeamColor(slot, death);
            });
            // Erasing moves the next ring into index i, so i must not advance. The reference to
            // the erased ring must not be used after this.
            _deadTeamsToPaint.erase(_deadTeamsToPaint.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace Tolvern
