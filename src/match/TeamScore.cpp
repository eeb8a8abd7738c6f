#include "match/TeamScore.h"

#include "characters/ICauseOfDeath.h"
#include "characters/ICharacter.h"

namespace Tolvern {

void TeamScore::OnEnable() {
    _gameEnded = false;
    // The component outlives its matches: scores kept from the last one would hand the next
    // match's first kills a head start.
    _teamScore.clear();
}

void TeamScore::ScoreKill(ICharacter* victim) {
    if (_gameEnded || !victim) return;
    auto* cause = dynamic_cast<ICauseOfDeath*>(victim);
    if (!cause) return;
    auto* killer = dynamic_cast<ICharacter*>(cause->Killer());
    if (!killer) return;
    const ::Tolvern::Team team = killer->Team();
    TeamData& data = _teamScore[team];
    data.Score = static_cast<std::uint8_t>(data.Score + 1);
    _onTeamScoreChanged.Invoke(team, data.Score);
    if (data.Score >= _maxScoreToWin) {
        _gameEnded = true;
        _onTeamWin.Invoke(team);
    }
}

std::uint8_t TeamScore::Score(::Tolvern::Team team) const {
    auto it = _teamScore.find(team);
    return it == _teamScore.end() ? std::uint8_t{0} : it->second.Score;
}

}  // namespace Tolvern
