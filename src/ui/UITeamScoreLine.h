#pragma once
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "ui/ISetScore.h"
#include "ui/ISetTeam.h"

namespace engine {
class Text;
}

namespace Tolvern {

// One row of the deathmatch score panel: the team's colour and its score.
class UITeamScoreLine : public engine::Behaviour, public ISetTeam, public ISetScore {
public:
    // --- scene values
    engine::Text* _scoreText = nullptr;

    // Shows the row in the team's overhead-bar colour of this match (after the colour draw).
    void SetTeam(::Tolvern::Team team) override;
    // "<score>/8": the label's target is fixed text, whatever score the scene plays to.
    void SetScore(std::uint8_t score) override;
};

}  // namespace Tolvern
