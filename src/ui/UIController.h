#pragma once
#include <array>
#include <initializer_list>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class ProgressBar;
class TryoutPanel;

// The match HUD's facade for the mode starters, the level loader and the level end: the
// territory bar of the four team shares with the match clock, and the try-weapon panel.
class UIController : public engine::Behaviour {
public:
    static constexpr int kBarTeams = 4;

    // --- scene values
    // The bar; a controller placed without one makes its own on its object.
    ProgressBar* _progressBar = nullptr;
    engine::GameObject* _progressBarObject = nullptr;  // the bar's panel (optional)
    TryoutPanel* _tryoutObject = nullptr;              // none: no offer is ever made

    // The segments take the teams' colours of this match.
    void SetProgressBarColors();
    // Shows the bar with equal shares (1/teams in the first `teams` slots, 0 after) and the time.
    void ShowProgressBar(int teams, int seconds);
    void HideProgressBar();
    // The bar eases toward these shares; missing entries count as 0.
    void UpdateProgressBar(const std::vector<float>& fill);
    void UpdateProgressBar(std::initializer_list<float> fill) { UpdateProgressBar(std::vector<float>(fill)); }
    // The territory counter's four shares.
    void UpdateProgressBar(const std::array<float, kBarTeams>& fill);
    // The match time left on the clock, in whole seconds (the countdown digits from 9 down).
    void UpdateGameTime(int seconds);
    void UpdateGameTime(float countdown) { UpdateGameTime(static_cast<int>(countdown)); }
    // Opens the try-weapon panel when a weapon can be tried and stops scaled time while it is open.
    void ShowTryout();
    // The panel's close: scaled time runs again.
    void CloseTryout();
    // The team slot with the largest share at the end; only teams on the map can win, and
    // equal shares go to the later of them.
    int GetVictoryTeamIndex() const;

    ProgressBar* Bar() const { return _progressBar; }
    const std::array<float, kBarTeams>& TargetFill() const;
    const std::array<engine::Color, kBarTeams>& BarColors() const { return _barColors; }
    bool IsProgressBarShown() const { return _isProgressBarShown; }
    int GameTime() const { return _gameTime; }
    bool IsTryoutOpen() const;

protected:
    void Awake() override;

private:
    std::array<engine::Color, kBarTeams> _barColors{};
    bool _isProgressBarShown = false;
    int _gameTime = 0;
};

}  // namespace Tolvern
