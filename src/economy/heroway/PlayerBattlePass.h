#pragma once
// The player's hero-way state beside the track: the cup total (saved), the league of the last
// completed item and the cups of the last match waiting to be taken into the track.
#include "engine/events/HandlerId.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class BattlePass;

class PlayerBattlePass : public engine::Behaviour {
public:
    static constexpr const char* kCupsToAddAfterMatchKey = "CupsToAddAfterMatch";

    BattlePass* _battlePass = nullptr;
    int SubLeagueNum = 0;
    int CupCount = 0;
    int PlayerReceivedCupsCount = 0;

    // Both of these SET the total (neither adds): callers pass the new total. The names are
    // kept as the callers know them.
    void AddCupCount(int value);
    void SetCupCount(int value);
    void SetLeague(int n) { SubLeagueNum = n; }
    // Stores the item as claimed (an index is stored once).
    void BuyItemIndex(int index);
    void SaveCupsWhichPlayerReceived(int n) { PlayerReceivedCupsCount = n; }
    // The menu's entry after a match: takes the stored cups of the last match into the track.
    // The stored amount is consumed here: it is cleared before the track animates it, so a
    // second call (or a restart) adds nothing. The saved total already holds those cups (the
    // result screen saved it), so clearing first loses nothing.
    void GetCupsWhichPlayerReceived();
    // The start-up replay rebuilds the track from the saved total, which already holds the
    // cups of a match left waiting (a crash before the menu took them): they are dropped in
    // the same save as the replayed total.
    void SaveReplayedTotal(int value);
    // Takes the cups in on every return to the menu, until destroyed (the scene's choice).
    void ListenToMenuReturns();

protected:
    void OnDestroy() override;

private:
    engine::EventToken _menuReturnToken{};
};

}  // namespace Tolvern
