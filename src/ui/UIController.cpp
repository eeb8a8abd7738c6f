#include "ui/UIController.h"

#include <algorithm>

#include "core/Colors/ColorHolder.h"
#include "engine/time/Time.h"

namespace Tolvern {

void UIController::SetProgressBarColors() {
    for (int i = 0; i < kBarTeams; ++i) _barColors[i] = ColorHolder::RandomizedTeam(i).Progress;
}

void UIController::ShowProgressBar(int teams, int seconds) {
    for (int i = 0; i < kBarTeams; ++i) _targetFill[i] = i < teams ? 1.0f / static_cast<float>(teams) : 0.0f;
    _isProgressBarShown = true;
    _gameTime = seconds;
    _teamsOnMap = teams < 1 ? kBarTeams : std::min(teams, kBarTeams);
}

void UIController::UpdateProgressBar(const std::vector<float>& fill) {
    for (size_t i = 0; i < _targetFill.size(); ++i) _targetFill[i] = i < fill.size() ? fill[i] : 0.0f;
}

void UIController::ShowTryout() {
    if (!_canTryWeapon || _isTryoutOpen) return;
    _isTryoutOpen = true;
    engine::Time::SetTimeScale(0);
}

void UIController::CloseTryout() {
    if (!_isTryoutOpen) return;
    _isTryoutOpen = false;
    engine::Time::SetTimeScale(1);
}

int UIController::GetVictoryTeamIndex() const {
    int best = 0;
    for (int i = 1; i < _teamsOnMap; ++i) {
        if (_targetFill[i] >= _targetFill[best]) best = i;
    }
    return best;
}

}  // namespace Tolvern
