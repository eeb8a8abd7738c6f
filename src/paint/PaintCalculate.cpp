/*
 * Turns the painted cells of all cached platforms into a share per team and raises the result.
 * Update runs CalculatePaint whenever the countdown fires; SetTeams must have supplied the team
 * mask first, or every amount counts as zero. Disabling clears the mask, the platform grids and
 * the set of registered paintables.
 */
#include "paint/PaintCalculate.h"

#include <span>
#include <utility>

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

void PaintCalculate::OnEnable() { _calculatePaint.Reset(_calculateFrequency); }

void PaintCalculate::Update() {
    if (_calculatePaint.Countdown()) CalculatePaint();
}

void PaintCalculate::CalculatePaint() {
    // One span is passed to every platform, so the totals are cleared once, before the walk.
    _paintAmount.fill(0);
    std::span<int> amounts(_paintAmount);
    Game::Cache().Platforms().ForEach([&amounts](engine::GameObject* const&, PaintablePlatform* const& platform) {
        platform->PlatformZones()->CalculatePaint(amounts);
    });
    int sum = 0;
    for (int i = 0; i < maxTeams; ++i) {
        // The mask gives 0 or 1, so a team that is out also leaves the sum and the others' shares
        // grow.
        _paintAmount[i] *= _aliveTeams ? _aliveTeams->GetIndex(i) : 0;
        sum += _paintAmount[i];
    }
    _percentPaintAmount.fill(0);
    // Avoids dividing by zero; the shares stay 0 and the event is not raised.
    if (sum == 0) return;
    // Amounts 30, 10, 0, 0 give 0.75, 0.25, 0, 0.
    for (int i = 0; i < maxTeams; ++i)
        _percentPaintAmount[i] = static_cast<float>(_paintAmount[i]) / static_cast<float>(sum);
    // Changes the stored shares too, but not _paintAmount, so the two may then disagree on team
    // order.
    if (!_canPlayerLose) SortPaintHack(_percentPaintAmount);
    OnPaintCalculated.Raise(_percentPaintAmount);
}

void PaintCalculate::SortPaintHack(std::array<float, maxTeams>& shares) {
    int best = 0;
    for (int i = 0; i < maxTeams; ++i)
        if (shares[i] >= shares[best]) best = i;
    // Shares 0.2, 0.5, 0.3, 0 become 0.5, 0.2, 0.3, 0.
    if (best != 0) std::swap(shares[0], shares[best]);
}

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
    // insert reports false for a paintable already in the set, which makes repeated calls
    // harmless.
    if (!_currentPantables.insert(paintable).second) return;
    SetColorsToPaintable(paintable->PaintableRenderer());
    if (!_paintManager) throw engine::NullReferenceException();
    _paintManager->AddPaintable(paintable->PaintableRenderer());
}

void PaintCalculate::PaintDeadTeam(Team team) {
    // The team's cells stay on the grids; only its bit goes, from the next count on.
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
