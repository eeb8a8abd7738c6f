#pragma once
#include <array>
#include <initializer_list>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The match HUD's facade: the territory bar of the four team shares, the match clock and the
// try-weapon panel. Until the HUD's widgets exist it keeps what it was asked to show.
class UIController : public engine::Behaviour {
public:
    static constexpr int kBarTeams = 4;

    // --- scene values
    // Whether the player has an unowned weapon to try; the try-weapon panel opens only then.
    bool _canTryWeapon = false;

    // The segments take the teams' colours of this match.
    void SetProgressBarColors();
    // Shows the bar with equal shares (1/teams in the first `teams` slots, 0 after) and the time.
    void ShowProgressBar(int teams, int seconds);
    // The bar eases toward these shares; missing entries count as 0.
    void UpdateProgressBar(const std::vector<float>& fill);
    void UpdateProgressBar(std::initializer_list<float> fill) { UpdateProgressBar(std::vector<float>(fill)); }
    // The territory counter's four shares, stored without a copy on the heap.
    void UpdateProgressBar(const std::array<float, kBarTeams>& fill) { _targetFill = fill; }
    void HideProgressBar() { _isProgressBarShown = false; }
    // The match time left shown on the clock, in whole seconds.
    void UpdateGameTime(int seconds) { _gameTime = seconds; }
    // Opens the try-weapon panel when a weapon can be tried and stops scaled time while it is open.
    void ShowTryout();
    // The panel's close: scaled time runs again.
    void CloseTryout();
    // The index of the largest share among the teams on the map (the slots the bar was shown
    // with; all four before it was shown); a tie goes to the later of those slots, so a team
    // that is not on the map never wins a tie or an unpainted map.
    int GetVictoryTeamIndex() const;

    const std::array<float, kBarTeams>& TargetFill() const { return _targetFill; }
    const std::array<engine::Color, kBarTeams>& BarColors() const { return _barColors; }
    bool IsProgressBarShown() const { return _isProgressBarShown; }
    int GameTime() const { return _gameTime; }
    bool IsTryoutOpen() const { return _isTryoutOpen; }

private:
    std::array<float, kBarTeams> _targetFill{};
    std::array<engine::Color, kBarTeams> _barColors{};
    bool _isProgressBarShown = false;
    int _gameTime = 0;
    int _teamsOnMap = kBarTeams;
    bool _isTryoutOpen = false;
};

}  // namespace Tolvern
