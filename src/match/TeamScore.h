#pragma once
#include <cstdint>
#include <map>

#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "match/TeamData.h"

namespace Tolvern {

class ICharacter;

// Deathmatch scoring: every kill by a character scores one point for the killer's team; the
// first team to reach the target wins, and kills after that are ignored. Each match (each
// enabling) starts from no scores.
class TeamScore : public engine::Behaviour {
public:
    // --- scene values
    int _maxScoreToWin = 8;
    engine::SceneEvent<::Tolvern::Team, std::uint8_t> _onTeamScoreChanged;
    engine::SceneEvent<::Tolvern::Team> _onTeamWin;

    // Bound to the roster's death event; a death without a killing character scores nothing.
    void ScoreKill(ICharacter* victim);

    // The team's score, 0 before its first kill.
    std::uint8_t Score(::Tolvern::Team team) const;
    bool GameEnded() const { return _gameEnded; }

protected:
    void OnEnable() override;

private:
    std::map<::Tolvern::Team, TeamData> _teamScore;
    bool _gameEnded = false;
};

}  // namespace Tolvern
