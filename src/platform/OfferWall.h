#pragma once
// Reports win-rank milestones ("achieved_level_" + milestone), one per won match, to players who
// reach them after first running this version; players already past the first milestone when
// first seen, and never marked as offer-wall users, get none.
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

class PlayerWinRank;

class OfferWall : public engine::Behaviour {
public:
    static constexpr const char* EventName = "achieved_level_";
    static constexpr const char* kUserKey = "IsOfferwallUser";

    PlayerWinRank* _playerWinRank = nullptr;  // taken from Bootstrap when created, unless set
    std::array<int, 13> _levelList = {15, 25, 35, 60, 75, 100, 150, 200, 250, 300, 350, 400, 500};
    int _targetIndex = 0;  // not saved: worked out at each start

    // After a won match: at most one milestone.
    void TrySendEvent();
    void SetFullTargetIndex();
    bool CheckIsOldUser() const;
    bool IsCanSendEvent(int passedLevel) const;
    void SendEvent();
    void SetNewTarget() { _targetIndex += 1; }
    void MarkUserLikeOld();

    void Awake() override;
    void Start() override { SetFullTargetIndex(); }

private:
    int WinRank() const;
};

}  // namespace Tolvern
