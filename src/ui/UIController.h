#pragma once
#include <array>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The match HUD's facade; here the territory bar of the four team shares.
class UIController : public engine::Behaviour {
public:
    // The bar eases toward these shares; missing entries count as 0.
    void UpdateProgressBar(const std::vector<float>& fill);
    // The index of the largest share; a tie goes to the later slot.
    int GetVictoryTeamIndex() const;
    const std::array<float, 4>& TargetFill() const { return _targetFill; }
    // The match time left shown on the clock, in whole seconds.
    void UpdateGameTime(int seconds) { _gameTime = seconds; }
    int GameTime() const { return _gameTime; }

private:
    std::array<float, 4> _targetFill{};
    int _gameTime = 0;
};

}  // namespace Tolvern
