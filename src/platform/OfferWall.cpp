/*
 * Start picks the first milestone above the current win rank, and TrySendEvent then moves through
 * the list by at most one entry a call. The saved user mark separates players who began below the
 * first milestone from those first seen beyond it.
 */
#include "platform/OfferWall.h"

#include "characters/PlayerWinRank.h"
#include "core/Bootstrap.h"
#include "engine/log/Debug.h"
#include "platform/Analitycs.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

void OfferWall::Awake() {
    if (!_playerWinRank)
        if (Bootstrap* bootstrap = MonoSingleton<Bootstrap>::Instance()) _playerWinRank = bootstrap->WinRank;
}

int OfferWall::WinRank() const {
    return _playerWinRank ? _playerWinRank->WinRank() : 0;
}

void OfferWall::SetFullTargetIndex() {
    const int rank = WinRank();
    for (int i = 0; i < static_cast<int>(_levelList.size()); ++i) {
        engine::Debug::Log(std::to_string(rank) + "   " + std::to_string(_levelList[i]));
        if (rank < _levelList[i]) {
            _targetIndex = i;
            return;
        }
    }
}

bool OfferWall::CheckIsOldUser() const {
    return _targetIndex >= 1 && Saves::PlayerPrefsExtension::GetInt(kUserKey, 0) == 0;
}

bool OfferWall::IsCanSendEvent(int passedLevel) const {
    // The bounds test must come first: after the last milestone the index is 13, one past the end
    // of the list.
    return _targetIndex < static_cast<int>(_levelList.size()) && passedLevel >= _levelList[_targetIndex];
}

void OfferWall::SendEvent() {
    Analitycs::Offerwall(EventName + std::to_string(_levelList[_targetIndex]));
}

void OfferWall::MarkUserLikeOld() {
    Saves::PlayerPrefsExtension::SetInt(kUserKey, 1);
}

void OfferWall::TrySendEvent() {
    if (CheckIsOldUser()) return;
    if (!IsCanSendEvent(WinRank())) return;
    SendEvent();
    _targetIndex += 1;
    // Without the mark, the index of 1 just reached would make this player look old on the next
    // call.
    MarkUserLikeOld();
}

}  // namespace Tolvern
