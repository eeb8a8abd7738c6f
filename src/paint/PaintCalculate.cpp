#include "paint/PaintCalculate.h"

#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "engine/core/Exceptions.h"
#include "match/IComponentsCache.h"
#include "match/PlayerPoint.h"
#include "paint/PaintManager.h"
#include "paint/PaintablePlatform.h"
#include "paint/PaintableRenderer.h"
#include "paint/PlatformZones.h"

namespace Tolvern {

PaintCalculate::AliveTeams::AliveTeams(const std::vector<PlayerPoint*>& points) {
    for (const PlayerPoint* point : points)
        if (point) _aliveTeams |= Bit(static_cast<int>(point->Team()));
}

void PaintCalculate::Awake() { SetEnabled(false); }

void PaintCalculate::OnDisable() { DisablePaintables(); }

// The next match registers its paintables anew.
void PaintCalculate::DisablePaintables() {
    if (_aliveTeams) _aliveTeams->Zero();
    ClearPlatforms();
    _currentPantables.clear();
}

void PaintCalculate::SetTeams(const std::vector<PlayerPoint*>& teamPonits) {
    _aliveTeams = std::make_unique<AliveTeams>(teamPonits);
}

void PaintCalculate::AddPaintale(PaintableObject* paintable) {
    if (!paintable) throw engine::NullReferenceException();
    if (!_currentPantables.insert(paintable).second) return;
    SetColorsToPaintable(paintable->PaintableRenderer());
    if (!_paintManager) throw engine::NullReferenceException();
    _paintManager->AddPaintable(paintable->PaintableRenderer());
}

void PaintCalculate::PaintDeadTeam(Team team) {
    if (_aliveTeams) _aliveTeams->Unset(static_cast<int>(team));
}

void PaintCalculate::ClearPlatforms() {
    Game::Cache().Platforms().ForEach([this](engine::GameObject* const&, PaintablePlatform* const& platform) {
        platform->PlatformZones()->Clear();
        SetColorsToPaintable(platform->PaintableRenderer());
    });
}

void PaintCalculate::SetColorsToPaintable(Paint::PaintableRenderer* paintable) {
    paintable->SetTeamColors(ColorHolder::TeamColors(), ColorHolder::DeathPaintColor());
    paintable->SetCustomColor(_customPaintablesColor);
}

}  // namespace Tolvern
